#include "core/base/SafeFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace pelora {

SafeFolder::~SafeFolder() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

SafeFolder& SafeFolder::operator=(SafeFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

SafeFolder SafeFolder::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string shown = path;
    while (shown.size() > 1 && shown.back() == '/') {
        shown.pop_back();
    }
    return SafeFolder(fd, shown);
}

SafeFolder::Kind SafeFolder::kindOf(const std::string& name) const {
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    }
    if (S_ISLNK(st.st_mode)) {
        return Kind::Link;
    }
    if (S_ISDIR(st.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

SafeFolder SafeFolder::enter(const std::string& name) const {
    if (::mkdirat(fd_, name.c_str(), 0755) != 0 && errno != EEXIST) {
        return {};
    }
    // O_NOFOLLOW refuses a link in the last (only) component; O_DIRECTORY
    // refuses anything that is not a folder.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    return SafeFolder(fd, (path_ == "/" ? std::string() : path_) + "/" + name);
}

File SafeFolder::createTemporary(const std::string& prefix, std::string& name) const {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        const int fd =
            ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return File(fd);
        }
    }
    return File();
}

bool SafeFolder::rename(const std::string& from, const std::string& to) const {
    return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
}

bool SafeFolder::remove(const std::string& name) const {
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

} // namespace pelora
