#include <QApplication>

#include "app/MainWindow.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelora"));
    pelora::MainWindow window;
    window.show();
    return QApplication::exec();
}
