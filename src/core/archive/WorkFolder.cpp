#include "core/archive/WorkFolder.hpp"

#include <cstdlib>
#include <filesystem>

#include "core/base/Error.hpp"
#include "core/base/ScratchFolder.hpp"
#include "core/base/System.hpp"

namespace pelora {
namespace {

class Folder {
public:
    Folder() {
        for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            const char* base = std::getenv(var);
            if (base != nullptr && *base != '\0' && tryMake(base)) {
                return;
            }
        }
        tryMake("/tmp");
    }
    ~Folder() {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& path() const { return path_; }

private:
    // The folder's name carries the process id, so that a later start can
    // tell the folder of a process that was killed and remove it.
    bool tryMake(const std::string& base) {
        constexpr std::string_view kPrefix = "pelora-work-";
        removeFoldersOfEndedProcesses(base, kPrefix);
        path_ = tryMakeFolderIn(base, std::string(kPrefix) + std::to_string(currentProcessId()) + "-");
        return !path_.empty();
    }

    std::string path_;
};

} // namespace

const std::string& WorkFolder::path() {
    static Folder folder;
    if (folder.path().empty()) {
        throw Error("Unable to create destination path");
    }
    return folder.path();
}

} // namespace pelora
