#include "core/settings/AppPaths.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/base/System.hpp"

namespace pelora {
namespace {

std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') {
        s += '/';
    }
    return s;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

std::string dataFolder(const std::string& executableFolder) {
    if (const char* env = std::getenv("PELORA_DATA_DIR"); env != nullptr && *env != '\0') {
        return withSlash(env);
    }
    const std::string exe = withSlash(executableFolder);
    if (fileExists(exe + kLibraryFileName)) {
        return exe;
    }
    const std::string installed = exe + "../share/pelora/";
    if (fileExists(installed)) {
        std::error_code ec;
        const auto canonical = std::filesystem::weakly_canonical(installed, ec);
        return ec ? installed : withSlash(canonical.string());
    }
    return exe;
}

std::string configFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return withSlash(xdg) + "pelora/";
    }
    const char* home = std::getenv("HOME");
    return withSlash(home != nullptr && *home != '\0' ? home : "/tmp") + ".config/pelora/";
}

std::string recoveryFolder() {
    if (const std::string state = environmentValue("XDG_STATE_HOME");
        !state.empty() && state.front() == '/') {
        return withSlash(state) + "pelora/recovery/";
    }
    const std::string home = environmentValue("HOME");
    return withSlash(home.empty() ? "/tmp" : home) + ".local/state/pelora/recovery/";
}

bool ensureConfigFolder() {
    const std::string dir = configFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return true;
    }
    std::filesystem::create_directories(std::filesystem::path(dir).parent_path().parent_path(), ec);
    return ::mkdir(dir.c_str(), 0700) == 0 || std::filesystem::is_directory(dir, ec);
}

} // namespace pelora
