// Where Pelora keeps its files on Linux.
//   data folder    Pelora.VYL and the help: $PELORA_DATA_DIR when set; the
//                  executable's folder when the library lies there (a build
//                  tree); else ../share/pelora beside the executable.
//   config folder  settings, recent list, tool bar layout:
//                  $XDG_CONFIG_HOME/pelora/, default ~/.config/pelora/.
//   recovery folder  copies of the changed documents while they are open:
//                  $XDG_STATE_HOME/pelora/recovery/, default
//                  ~/.local/state/pelora/recovery/ (state of the program,
//                  neither settings nor documents the user chose to keep).
#pragma once

#include <string>

namespace pelora {

inline constexpr const char* kLibraryFileName = "Pelora.VYL";
inline constexpr const char* kSettingsFileName = "pelora.ini";
inline constexpr const char* kRecentFileName = "recent.txt";
inline constexpr const char* kToolbarLayoutFileName = "toolbars.ini";

// Both end in "/".
std::string dataFolder(const std::string& executableFolder);
std::string configFolder();
std::string recoveryFolder();
// Makes the config folder (mode 0700 when new); false when it cannot.
bool ensureConfigFolder();

} // namespace pelora
