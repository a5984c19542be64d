// A folder opened once and walked by single names, never through a symbolic
// link: whatever is made or replaced through it lies inside it, whatever
// stands in the folder with a name that is asked for. Extraction of archive
// entries writes only through this.
#pragma once

#include <string>

#include "core/base/Files.hpp"

namespace pelora {

class SafeFolder {
public:
    // What stands in the folder under a name.
    enum class Kind { Missing, File, Folder, Link, Other };

    SafeFolder() = default;
    ~SafeFolder();
    SafeFolder(SafeFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
        other.fd_ = -1;
    }
    SafeFolder& operator=(SafeFolder&& other) noexcept;
    SafeFolder(const SafeFolder&) = delete;
    SafeFolder& operator=(const SafeFolder&) = delete;

    // Opens the folder at `path` (a path the user gave: links on the way to
    // it are followed, as any program follows them). Invalid when it is no
    // folder; errno tells why.
    static SafeFolder open(const std::string& path);

    bool valid() const { return fd_ >= 0; }
    // The path it was opened by, with the names walked since, "/" between.
    const std::string& path() const { return path_; }

    Kind kindOf(const std::string& name) const;
    // The folder `name` inside this one, made (mode 0755 less the umask)
    // when missing. Invalid when a link, a file or anything else stands
    // there, or it cannot be made; errno tells why (ELOOP for a link).
    SafeFolder enter(const std::string& name) const;
    // A new file with a name of its own beginning with `prefix`, created
    // exclusively (nothing that stood there is opened); the name is written
    // to `name`. Mode 0644 less the umask.
    File createTemporary(const std::string& prefix, std::string& name) const;
    // Moves `from` to `to` within this folder, replacing what stands at
    // `to` (a link itself, never its target).
    bool rename(const std::string& from, const std::string& to) const;
    // Removes the file or link `name` (never a folder).
    bool remove(const std::string& name) const;

private:
    SafeFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    std::string path_;
};

} // namespace pelora
