// Recovery information: a copy of every changed document, kept in the
// recovery folder while the document is open, so that the text survives
// when the program dies before it is saved.
//
// One record per open document, named "PID-N.rec" (the process id of the
// program that keeps it, and a number within that process). A record is
// text lines, then a blank line, then the document as RTF:
//
//   Pelora recovery 1
//   host=NAME          the machine of the process
//   boot=ID            the machine's start the process ran in
//   saved=SECONDS      when it was written (since 1970, UTC)
//   file=PATH          the document's file; empty while untitled
//   title=TITLE        what the status bar showed (the file system's bytes
//                      for a path, else UTF-8)
//   first=LINE         the document's first line that is not empty (GBK)
//
// A record whose process is gone (same machine, and an earlier start of it
// or no process of that id) is left over from a crash and can be recovered; a record of another machine
// is never taken, since its process cannot be asked. A record that cannot
// be read is not listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelora {

struct RecoveryRecord {
    std::string id; // the record's file name in the folder
    int pid = 0;
    std::string host;
    std::string boot;
    std::int64_t savedAt = 0;
    std::string filePath;
    std::string title;
    std::string firstLine;
    std::string content; // the document as RTF
};

// The header and the content as one file's bytes, and back. decode() gives
// nothing for bytes that are no record; `id` and `pid` come from the file
// name, not from the bytes.
std::string encodeRecoveryRecord(const RecoveryRecord& record);
std::optional<RecoveryRecord> decodeRecoveryRecord(const std::string& bytes);

class RecoveryFolder {
public:
    // `folder` ends in "/"; it is made when the first record is written.
    explicit RecoveryFolder(std::string folder);

    const std::string& folder() const { return folder_; }

    // A new record id of this process: "PID-N.rec", N counting up.
    std::string newId();
    // Writes the record under its id (record.id), atomically: a crash while
    // writing leaves the previous copy. The pid and host are this
    // process's, and the machine's start. Throws pelora::Error when it cannot be written.
    void write(RecoveryRecord record) const;
    // Removes the record; no error when it is gone already.
    void remove(const std::string& id) const;

    // The records whose process is gone, newest first; damaged ones and
    // those of living processes are left out.
    std::vector<RecoveryRecord> leftOver() const;
    // Takes a left-over record over for this process under `newId`, so
    // that no other starting program lists it again: the file is renamed.
    // False when another program took it first (or it is gone).
    bool claim(const RecoveryRecord& record, const std::string& newId) const;

    // The process id in a record's file name; 0 for a name that is none.
    static int pidOfId(const std::string& id);

private:
    std::string folder_;
    int serial_ = 0;
};

// When to write recovery information: a short while (`settleMs`) after the
// last change, but during steady typing at least every `intervalMs`, and
// never twice within `intervalMs`. Times are milliseconds of any steady
// clock.
class RecoverySchedule {
public:
    static constexpr std::int64_t kSettleMs = 2000;

    explicit RecoverySchedule(std::int64_t intervalMs, std::int64_t settleMs = kSettleMs)
        : intervalMs_(intervalMs), settleMs_(settleMs) {}

    std::int64_t intervalMs() const { return intervalMs_; }
    void changed(std::int64_t now);
    void written(std::int64_t now);
    // The document was saved or emptied: nothing is due until it changes.
    void clean();
    // When the next write is due; nothing when there is no change to keep.
    std::optional<std::int64_t> dueAt() const;

private:
    std::int64_t intervalMs_;
    std::int64_t settleMs_;
    std::optional<std::int64_t> firstChange_; // since the last write
    std::int64_t lastChange_ = 0;
    std::optional<std::int64_t> lastWrite_;
};

} // namespace pelora
