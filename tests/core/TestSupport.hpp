// Shared helpers of the core tests: scratch folders, files, and archives
// built byte by byte (for crafted damaged inputs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/ArchiveFormat.hpp"
#include "core/base/ScratchFolder.hpp"

namespace pelora::test {

// A fresh folder, removed with its content at the end of the test.
class TempDir : public ScratchFolder {
public:
    TempDir() : ScratchFolder("pelora-test-") {}
    std::string operator/(const std::string& name) const { return path() + name; }
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool exists(const std::string& path);

// What an ordinary user may not do. Permission bits do not stop root, and
// the tests run as root in CI: the check then runs in a child process that
// gave up root for the user nobody; otherwise in a child as the user
// itself. Returns what the check returned, or "exception: " and its
// message, or "child failed" when it could not run.
std::string runAsOrdinaryUser(const std::function<std::string()>& check);
// Gives `path` to the user runAsOrdinaryUser runs as (when root) and sets
// its mode.
void handToOrdinaryUser(const std::string& path, unsigned mode);
// True when the tests run as root.
bool runningAsRoot();

// The id of a process that has ended and been waited for: it names no
// running process.
int endedProcessId();

// UTF-8 text in GBK.
std::string gbk(const std::string& utf8);

struct RawEntry {
    std::string name; // GBK
    std::string path; // GBK
    std::string data;
    bool stored = true;
};

// An archive in the library format, made without the writer: entries back
// to back from offset 0, then the directory (plain or one zlib stream),
// then the trailer with the CRC of everything before it.
std::string buildArchive(const std::vector<RawEntry>& entries, bool packedDirectory = true);

// The parts of an archive, to be changed and put together again.
struct ArchiveParts {
    std::string data; // entry data and directory
    std::vector<ArchiveEntry> records;
    ArchiveTrailer trailer;
};
// Appends a trailer whose CRC matches the bytes before it.
std::string withTrailer(const std::string& body, ArchiveTrailer trailer);
std::string zlibCompress(const std::string& bytes, int level = 6);

// The message of the pelora::Error that `f` raises, or "" when none.
template <typename F> std::string errorOf(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

} // namespace pelora::test
