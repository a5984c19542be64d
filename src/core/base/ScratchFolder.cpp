#include "core/base/ScratchFolder.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/base/Error.hpp"
#include "core/base/System.hpp"

namespace pelora {

std::string temporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    if (dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string tryMakeFolderIn(const std::string& base, std::string_view prefix) {
    if (base.empty()) {
        return {};
    }
    std::string name = base + (base.back() == '/' ? "" : "/");
    name.append(prefix);
    name += "XXXXXX";
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(name.data()) == nullptr) {
        return {};
    }
    return name + "/";
}

namespace {

// Calls `each` with every name in `folder` that starts with `prefix` and
// the status of what it names (not following a link).
template <typename Each> void forEachEntry(const std::string& folder, std::string_view prefix, Each each) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::string base = folder + (folder.empty() || folder.back() == '/' ? "" : "/");
    while (const dirent* ent = ::readdir(dir)) {
        const std::string_view name = ent->d_name;
        if (name.substr(0, prefix.size()) != prefix) {
            continue;
        }
        struct stat st {};
        if (::lstat((base + std::string(name)).c_str(), &st) == 0 && st.st_uid == ::getuid()) {
            each(base + std::string(name), name.substr(prefix.size()), st);
        }
    }
    ::closedir(dir);
}

} // namespace

void removeFoldersOfEndedProcesses(const std::string& base, std::string_view prefix) {
    forEachEntry(base, prefix, [](const std::string& path, std::string_view rest, const struct stat& st) {
        const auto dash = rest.find('-');
        if (!S_ISDIR(st.st_mode) || dash == 0 || dash == std::string_view::npos || dash > 9 ||
            rest.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos) {
            return;
        }
        const int pid = std::atoi(std::string(rest.substr(0, dash)).c_str());
        if (pid != currentProcessId() && !processAlive(pid)) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    });
}

void removeStaleTemporaryFiles(const std::string& folder, std::string_view prefix, long ageSeconds) {
    const std::time_t now = std::time(nullptr);
    forEachEntry(folder, prefix, [&](const std::string& path, std::string_view rest, const struct stat& st) {
        if (S_ISREG(st.st_mode) && rest.size() == 6 && now - st.st_mtime > ageSeconds) {
            ::unlink(path.c_str());
        }
    });
}

ScratchFolder::ScratchFolder(std::string_view prefix) : path_(tryMakeFolderIn(temporaryFolder(), prefix)) {
    if (path_.empty()) {
        throw Error("Unable to create destination path");
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

} // namespace pelora
