#include <QApplication>
#include <QFont>

#include "app/MainWindow.hpp"
#include "app/shell/HintStyle.hpp"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelora"));
    // 宋体 is a Song-style face; on Linux the Noto Serif CJK family is the one
    // installed with Pelora.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK")});
    pelora::HintStyle::installOn(app);
    pelora::MainWindow window;
    window.show();
    return QApplication::exec();
}
