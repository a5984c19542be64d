// The main window of Pelora.
#pragma once

#include <QMainWindow>

namespace pelora {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace pelora
