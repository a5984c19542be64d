#include "app/wiring/WritingProgram.hpp"

#include "app/document/ShellLinks.hpp"
#include "app/shell/HintStyle.hpp"

namespace pelora {

WritingProgram::Desktop::Desktop(QApplication& app) {
    // Our document type on the desktop; a failure changes nothing.
    ShellLinks::registerFileTypes(QCoreApplication::applicationFilePath());
    HintStyle::installOn(app);
}

WritingProgram::WritingProgram(QApplication& app) : desktop_(app), wiring_(window_) {}

} // namespace pelora
