// The document types made known to the desktop, the Linux form of
// registering file types with the shell: a desktop entry that opens the
// program with the document's path as its first argument, a shared-mime-info
// type application/x-pelora-document for *.plw, and Pelora as that type's
// default application unless the user already chose one. RTF and plain
// text are listed as types Pelora can open, never made defaults.
//
// This is for a copy that is not installed for everyone (a build folder, a
// copy in the user's home). When a system data folder holds the program's
// desktop entry (a package or `cmake --install` put it there), nothing is
// written: the user's own files would hide the system's, and would outlive
// the package. Files an earlier start wrote are taken away then.
//
// Files are written only when their content changed, so starting the
// program again costs a few reads.
#pragma once

#include <string>
#include <vector>

namespace pelora {

class DesktopRegistration {
public:
    static constexpr const char* kMimeType = "application/x-pelora-document";
    static constexpr const char* kDesktopFileName = "pelora.desktop";
    static constexpr const char* kMimeFileName = "pelora.xml";

    // `dataHome` is $XDG_DATA_HOME (ends without "/"), `configHome`
    // $XDG_CONFIG_HOME; empty strings take their defaults under $HOME.
    // `systemDataFolders` are the folders of $XDG_DATA_DIRS.
    DesktopRegistration(std::string dataHome, std::string configHome,
                        std::vector<std::string> systemDataFolders = {});

    // The desktop entry, its Exec line quoting `program` as the desktop
    // entry format asks.
    static std::string desktopEntry(const std::string& program);
    static std::string mimeInfo();

    struct Result {
        bool ok = true;
        bool desktopEntryChanged = false;
        bool mimeTypeChanged = false;
        bool defaultSet = false;
        bool iconChanged = false;
        // Installed for everyone: the user's copies were taken away (or
        // there were none).
        bool systemWide = false;
    };
    // Writes what changed; never throws. `iconSvg`, when not empty, is the
    // program's icon, put where the desktop entry's "Icon=pelora" finds it.
    // When the program is installed for everyone, writes nothing and takes
    // away the entry, type and icon an earlier start wrote.
    Result registerProgram(const std::string& program, const std::string& iconSvg = {}) const;

    // The system's desktop entry of the program, or empty when no system
    // data folder holds one.
    std::string systemDesktopEntry() const;

    // hicolor/scalable/apps/pelora.svg under $XDG_DATA_HOME/icons.
    std::string iconFile() const { return icons_ + "/hicolor/scalable/apps/pelora.svg"; }
    const std::string& iconsFolder() const { return icons_; }
    const std::string& applicationsFolder() const { return applications_; }
    const std::string& mimeFolder() const { return mime_; }
    std::string mimeAppsFile() const { return configHome_ + "/mimeapps.list"; }

private:
    Result withdraw(const std::string& iconSvg) const;

    std::vector<std::string> systemData_;
    std::string applications_;
    std::string mime_;
    std::string icons_;
    std::string configHome_;
};

} // namespace pelora
