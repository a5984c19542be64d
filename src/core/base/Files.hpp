// A thin file handle over POSIX descriptors, whole-file reading and atomic
// writing.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/base/Error.hpp"

namespace pelora {

// An open file descriptor, closed on destruction. Reads and writes retry on
// interruption and short transfers.
class File {
public:
    File() = default;
    explicit File(int fd) : fd_(fd) {}
    ~File();
    File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens a regular file (following links) for reading. Anything else is
    // refused without blocking, invalid with errno EISDIR for a folder and
    // ENODEV for a pipe, device or socket: reading those could wait forever
    // or never end.
    static File openRead(const std::string& path);
    // Creates or truncates.
    static File create(const std::string& path);

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // -1 when the size cannot be read.
    std::int64_t size() const;
    bool seek(std::int64_t offset);
    // Bytes read, fewer than asked only at the end of the file; -1 on error.
    std::int64_t read(void* buffer, std::size_t count);
    bool readExact(void* buffer, std::size_t count);
    bool writeAll(const void* buffer, std::size_t count);
    bool close();

private:
    int fd_ = -1;
};

// A file that could not be read or written, with the system's error number
// (errno) of the call that failed, 0 when there is none.
class FileError : public Error {
public:
    FileError(const std::string& message, int code, std::string detail = {})
        : Error(message), code_(code), detail_(std::move(detail)) {}
    int code() const { return code_; }
    // What happened beyond the error number, in words a pupil understands;
    // empty when the number says it all.
    const std::string& detail() const { return detail_; }

private:
    int code_;
    std::string detail_;
};

// The file exists and this user may not write it: it is left as it was.
class ReadOnlyFileError : public FileError {
public:
    using FileError::FileError;
};

// Why a file operation failed, in words a pupil understands ("没有权限。",
// "磁盘已满。" …); empty for an error number without such words.
std::string fileErrorReason(int code);

// The whole content of a regular file; throws pelora::FileError with
// "不能打开文件(%s)" when it cannot be read, and with EFBIG when it holds
// more than `limit` bytes (nothing beyond the limit is read).
std::string readWholeFile(const std::string& path, std::int64_t limit = INT64_MAX);

// What a path names, following links.
enum class PathKind { Missing, File, Folder, Other };
PathKind pathKind(const std::string& path);
// The size of the file at `path` in bytes, following links; -1 when it
// cannot be read.
std::int64_t fileSizeOf(const std::string& path);
// A new empty file named `path` followed by "." and six characters, made
// exclusively with mode 0600; its name, or empty (errno set).
std::string createFileBeside(const std::string& path);
// Sets the permission bits (as chmod does).
bool setFileMode(const std::string& path, unsigned mode);
// Whether standard input (0), output (1) or error (2) is a terminal.
bool isTerminal(int stream);
// Writes the file through a temporary file beside it and a rename, so that a
// failure leaves the old file as it was; the folder is synced after the
// rename. A file this user may not write is never replaced
// (ReadOnlyFileError, checked before writing and again before the rename).
// A replaced file keeps its mode and its owner. When the folder takes no
// new file, or the owner cannot be kept, an existing writable file is
// written in place after a copy of its old bytes in the temporary folder,
// which puts them back when the writing fails. Throws pelora::FileError.
void writeFileAtomically(const std::string& path, const std::string& bytes);

// Moves a damaged file of the program's own (settings, recent list) aside
// to PATH + ".damaged", replacing an older copy, so that a fresh file can be
// written and the user keeps the old bytes. Returns the new path, or an
// empty string when the file could not be moved.
std::string keepDamagedCopy(const std::string& path);

} // namespace pelora
