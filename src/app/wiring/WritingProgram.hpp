// The writing window as the program starts it: our document type made known
// to the desktop, the hints' style, the main window with every window wired
// to its items. main() runs it; the window benchmark starts it the same way.
#pragma once

#include <QApplication>

#include "app/MainWindow.hpp"
#include "app/wiring/ProgramWiring.hpp"

namespace pelora {

class WritingProgram {
public:
    explicit WritingProgram(QApplication& app);

    MainWindow& window() { return window_; }

private:
    // Runs before the window is made (a member, so the order is the
    // declaration's).
    struct Desktop {
        explicit Desktop(QApplication& app);
    };

    Desktop desktop_;
    MainWindow window_;
    ProgramWiring wiring_;
};

} // namespace pelora
