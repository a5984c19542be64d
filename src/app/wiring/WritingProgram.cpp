#include "app/wiring/WritingProgram.hpp"

#include "app/document/ShellLinks.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/HintStyle.hpp"
#include "core/settings/AppPaths.hpp"

namespace pelora {

WritingProgram::Desktop::Desktop(QApplication& app) {
    // Our document type on the desktop; a failure changes nothing.
    ShellLinks::registerFileTypes(QCoreApplication::applicationFilePath());
    HintStyle::installOn(app);
    // Menus, hints and message boxes in the windows' Song face too: one
    // Chinese face for the whole program, as on the Chinese desktops the
    // program was first made for (a second CJK face would be one more
    // large font file to open and keep in memory).
    QApplication::setFont(songFont(12));
}

WritingProgram::WritingProgram(QApplication& app) : desktop_(app), wiring_(window_) {
    window_.keepRecoveryCopies(recoveryFolder());
}

} // namespace pelora
