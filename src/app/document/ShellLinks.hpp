// Handing documents and addresses to the desktop (`OpenThroughShell`), the
// targets of the Help menu, and the file types registered at start-up.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace pelora {

class ShellLinks {
public:
    // The help document, in the data folder beside Pelora.VYL.
    static constexpr const char* kHelpFileName = "pelora-help.html";
    static constexpr const char* kHomePage = "https://pelora.github.io/";
    static constexpr const char* kContactAddress = "mailto:pelora-team@users.noreply.github.com";

    // A path or an address, to the desktop's default handler. Nothing is
    // reported when nothing can open it.
    static void openThroughShell(const QString& target);

    static QString helpDocument(const std::string& dataFolder);

    // `RegisterFileType` on the desktop: the desktop entry and the MIME type
    // under $XDG_DATA_HOME, the default for our type when none is set, and
    // the desktop's databases refreshed when their tools exist; nothing (and
    // an earlier start's files taken away) when the program is installed for
    // everyone. Failures are ignored.
    static void registerFileTypes(const QString& program);

    // The system's data folders ($XDG_DATA_DIRS), where an installed
    // program's desktop entry lies.
    static std::vector<std::string> systemDataFolders();
};

} // namespace pelora
