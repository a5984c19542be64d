// What the program asks of the operating system beyond reading and writing
// files: the environment, processes, file times and folders. Everything
// outside base/ goes through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelora {

// The value of an environment variable; empty when it is unset.
std::string environmentValue(const char* name);

int currentProcessId();
// True while a process with this id exists on this machine (also one of
// another user's, which we may not signal).
bool processAlive(int pid);
// The login name of the user running the program, or "" when unknown.
std::string currentUserName();
std::string currentHostName();
// Differs after every start of the machine (Linux's boot id), so that a
// process id of an earlier start is not taken for a living process; ""
// when unknown.
std::string currentBootId();

// Seconds since 1970-01-01 UTC.
std::int64_t secondsNow();

// What identifies a file's content cheaply: its size and last change time.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since 1970
    bool operator==(const FileStamp&) const = default;
};
// Empty when the file does not exist or is no regular file.
std::optional<FileStamp> fileStamp(const std::string& path);

// The names in a folder (without "." and ".."), sorted; empty when the
// folder cannot be read.
std::vector<std::string> folderEntries(const std::string& folder);
// Makes the folder and its missing parents; new folders get mode 0700.
// False when it cannot be made.
bool makeFolders(const std::string& folder);
// Removes a file; true when it is gone afterwards.
bool removeFile(const std::string& path);
// Renames a file; false when it fails (for example, `from` is gone).
bool renameFile(const std::string& from, const std::string& to);
// Creates a file that must not exist yet and writes `bytes` into it; false
// when it exists already or cannot be written (nothing is left behind then).
bool createNewFile(const std::string& path, const std::string& bytes);

} // namespace pelora
