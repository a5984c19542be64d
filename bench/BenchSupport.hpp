// A scratch folder for a benchmark's generated files, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pelora::bench {

// Ends in "/"; made on first use under $TMPDIR (or /tmp).
inline const std::string& scratchDir() {
    struct Folder {
        std::string path;
        Folder() {
            const char* base = std::getenv("TMPDIR");
            std::string t = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/pelora-bench-XXXXXX";
            if (::mkdtemp(t.data()) == nullptr) {
                std::abort();
            }
            path = t + "/";
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace pelora::bench
