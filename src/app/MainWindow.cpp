#include "app/MainWindow.hpp"

#include <QTextEdit>

namespace pelora {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Pelora 作文助手"));
    setCentralWidget(new QTextEdit(this));
    resize(800, 600);
}

}  // namespace pelora
