// One window per file: a lock file beside an open document, and what the
// program saw on disk when it last read or wrote the document.
//
// The lock of "/folder/作文1.plw" is "/folder/.~lock.作文1.plw#", as office
// suites name theirs, holding text lines:
//
//   program=Pelora
//   user=NAME      the login name of the one who has it open
//   host=NAME      the machine of the process
//   boot=ID        the machine's start the process ran in
//   pid=N          the process
//   time=SECONDS   when it was opened (since 1970, UTC)
//
// A lock is stale when its process is gone: same machine, and an earlier
// start of it or no process of that id. A stale lock counts as no lock and
// is replaced. A lock another program made in another format is live (it
// cannot be judged).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/System.hpp"

namespace pelora {

struct LockOwner {
    std::string program;
    std::string user;
    std::string host;
    std::string boot;
    int pid = 0;
    std::int64_t time = 0;
};

class DocumentLock {
public:
    DocumentLock() = default;
    ~DocumentLock() { release(); }
    DocumentLock(DocumentLock&& other) noexcept;
    DocumentLock& operator=(DocumentLock&& other) noexcept;
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    static std::string lockPathFor(const std::string& documentPath);
    static std::string encode(const LockOwner& owner);
    static std::optional<LockOwner> decode(const std::string& bytes);
    // This process, now.
    static LockOwner self();
    static bool isStale(const LockOwner& owner);

    // Who holds a live lock on the document (this process too, for another
    // of its windows); nothing when the document is free.
    static std::optional<LockOwner> holder(const std::string& documentPath);
    // Takes the lock, replacing a stale one or, when `evenIfHeld`, a live
    // one (the pupil chose 仍然打开). An empty lock when the folder takes no
    // new files (the document is then simply not locked).
    static DocumentLock take(const std::string& documentPath, bool evenIfHeld);

    bool held() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Removes the lock file when it is still ours.
    void release();

private:
    std::string path_;
    std::string bytes_; // what we wrote, to recognise our own lock
};

// What the program last saw of a document's file: its size and time, and a
// hash of its bytes, so that a file touched but not changed is no change.
class DiskSnapshot {
public:
    // Taken right after reading or writing the file; an empty snapshot when
    // it cannot be read.
    static DiskSnapshot of(const std::string& path);

    bool empty() const { return !stamp_; }
    // True when the file is still the one this snapshot saw: same size and
    // time, or same size and bytes. Also true for an empty snapshot and for
    // a file that is gone: there is nothing to overwrite then.
    bool unchanged(const std::string& path) const;

private:
    std::optional<FileStamp> stamp_;
    std::uint64_t hash_ = 0;
};

} // namespace pelora
