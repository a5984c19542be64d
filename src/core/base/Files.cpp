#include "core/base/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/base/Error.hpp"
#include "core/base/ScratchFolder.hpp"

namespace pelora {

File::~File() {
    close();
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

File File::openRead(const std::string& path) {
    // O_NONBLOCK keeps the open itself from waiting for a pipe's writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return File();
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        errno = code;
        return File();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return File(fd);
}

File File::create(const std::string& path) {
    return File(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

std::int64_t File::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        return -1;
    }
    return st.st_size;
}

bool File::seek(std::int64_t offset) {
    return fd_ >= 0 && offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

std::int64_t File::read(void* buffer, std::size_t count) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool File::readExact(void* buffer, std::size_t count) {
    return read(buffer, count) == static_cast<std::int64_t>(count);
}

bool File::writeAll(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = ::write(fd_, in, count);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        in += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool File::close() {
    if (fd_ < 0) {
        return true;
    }
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
}

std::string fileErrorReason(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
        return "没有权限访问这个文件或文件夹。";
    case ENOENT:
        return "文件或文件夹不存在。";
    case ENOTDIR:
        return "路径中的文件夹不存在。";
    case ENOSPC:
    case EDQUOT:
        return "磁盘已满。";
    case EROFS:
        return "磁盘是只读的，不能写入。";
    case EISDIR:
        return "这是一个文件夹，不是文件。";
    case ENAMETOOLONG:
        return "文件名太长。";
    case ENODEV:
        return "这不是普通文件（可能是管道或设备），不能读取。";
    case EFBIG:
        return "文件太大，不能读取。";
    case ELOOP:
        return "路径中有符号链接，为了安全不会跟随它。";
    default:
        return {};
    }
}

namespace {

[[noreturn]] void failOn(const std::string& path, int code) {
    throw FileError(formatMessage(file_msg::kCannotOpen, path), code);
}

} // namespace

std::string readWholeFile(const std::string& path, std::int64_t limit) {
    File f = File::openRead(path);
    if (!f.valid()) {
        failOn(path, errno);
    }
    const std::int64_t size = f.size();
    if (size < 0) {
        failOn(path, errno);
    }
    if (size > limit) {
        failOn(path, EFBIG);
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(size));
    const std::int64_t got = f.read(bytes.data(), bytes.size());
    if (got < 0) {
        failOn(path, errno);
    }
    bytes.resize(static_cast<std::size_t>(got));
    // A file that grew while we read it: take the rest too, up to the limit.
    char tail[65536];
    for (;;) {
        const std::int64_t n = f.read(tail, sizeof tail);
        if (n < 0) {
            failOn(path, errno);
        }
        if (n == 0) {
            break;
        }
        if (static_cast<std::int64_t>(bytes.size()) + n > limit) {
            failOn(path, EFBIG);
        }
        bytes.append(tail, static_cast<std::size_t>(n));
    }
    return bytes;
}

PathKind pathKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return PathKind::Missing;
    }
    if (S_ISREG(st.st_mode)) {
        return PathKind::File;
    }
    return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::int64_t fileSizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

std::string createFileBeside(const std::string& path) {
    std::string name = path + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return name;
}

bool setFileMode(const std::string& path, unsigned mode) {
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool isTerminal(int stream) {
    return ::isatty(stream) != 0;
}

namespace {

// Whether this user (by the effective ids) may write `path`.
bool mayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

[[noreturn]] void failReadOnly(const std::string& path) {
    throw ReadOnlyFileError(formatMessage(file_msg::kCannotOpen, path), EACCES);
}

// The rename is durable only once the folder's entry is on disk too; a
// file system that cannot sync a folder has nothing more to do.
void syncFolder(const std::string& dir) {
    File folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.fd());
    }
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    File f(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    return f.valid() && f.writeAll(bytes.data(), bytes.size()) &&
           ::ftruncate(f.fd(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(f.fd()) == 0 && f.close();
}

// Writes over the file itself: its old bytes go to a copy in the temporary
// folder first and are put back when the writing fails.
void writeInPlace(const std::string& path, const std::string& bytes) {
    const std::string old = readWholeFile(path);
    std::string backup = temporaryFolder() + "pelora-backup-XXXXXX";
    File copy(::mkstemp(backup.data()));
    if (!copy.valid() || !copy.writeAll(old.data(), old.size()) || ::fsync(copy.fd()) != 0 || !copy.close()) {
        const int code = errno;
        ::unlink(backup.c_str());
        throw FileError(formatMessage(file_msg::kCannotOpen, path), code,
                        formatMessage(file_msg::kNoBackup, temporaryFolder()));
    }
    if (!writeWhole(path, bytes)) {
        const int code = errno;
        if (writeWhole(path, old)) {
            ::unlink(backup.c_str());
            throw FileError(formatMessage(file_msg::kCannotOpen, path), code);
        }
        throw FileError(formatMessage(file_msg::kCannotOpen, path), code,
                        formatMessage(file_msg::kOldBytesKept, backup));
    }
    ::unlink(backup.c_str());
}

} // namespace

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !mayWrite(path)) {
        failReadOnly(path);
    }
    std::string tmp = dir + (slash == std::string::npos ? "/" : "") + ".pelora-XXXXXX";
    File f(::mkstemp(tmp.data()));
    if (!f.valid()) {
        const int code = errno;
        if (exists && S_ISREG(st.st_mode) && (code == EACCES || code == EPERM)) {
            writeInPlace(path, bytes);
            return;
        }
        failOn(path, code);
    }
    mode_t mode = 0644;
    if (exists) {
        mode = st.st_mode & 07777;
        // Another owner than ours cannot be given to a new file: the file
        // is written in place, and so keeps its owner.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && S_ISREG(st.st_mode) &&
            ::fchown(f.fd(), st.st_uid, st.st_gid) != 0) {
            f.close();
            ::unlink(tmp.c_str());
            writeInPlace(path, bytes);
            return;
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = f.writeAll(bytes.data(), bytes.size()) && ::fchmod(f.fd(), mode) == 0 && ::fsync(f.fd()) == 0 &&
              f.close();
    // The file may have been made read-only while we wrote.
    if (ok && exists && ::access(path.c_str(), F_OK) == 0 && !mayWrite(path)) {
        ::unlink(tmp.c_str());
        failReadOnly(path);
    }
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int code = errno;
        ::unlink(tmp.c_str());
        failOn(path, code);
    }
    syncFolder(dir);
}

std::string keepDamagedCopy(const std::string& path) {
    std::string kept = path + ".damaged";
    if (::rename(path.c_str(), kept.c_str()) != 0) {
        return {};
    }
    return kept;
}

} // namespace pelora
