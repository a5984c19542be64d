#include <QApplication>

#include "app/MainWindow.hpp"
#include "app/shell/HintStyle.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelora"));
    pelora::HintStyle::installOn(app);
    pelora::MainWindow window;
    window.show();
    return QApplication::exec();
}
