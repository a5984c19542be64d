// The library archive component: opens, checks, lists and extracts the
// entries of a "*.VYL" archive, and writes new archives (VyVPWriter.cpp).
//
// The archive file is never held open between operations; the component
// keeps only its name, the trailer and the directory. Every failure is an
// ArchiveError carrying the message a user sees; the component shows
// nothing itself.
//
// Entry names and paths are GBK byte strings; file-system paths given to or
// reported by the component are UTF-8.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/archive/ArchiveDirectory.hpp"
#include "core/archive/ArchiveFormat.hpp"

namespace pelora {

class File;
class SafeFolder;

enum class ArchiveAction { ReadDirectory, Extract, AddFile, UpdateFiles, WriteDirectory, Idle };

// Where extracted bytes go.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(const char* data, std::size_t size) = 0;
};

// How much extraction may write against the archive's own size. Text
// packs to a third of its size or so; an archive that would extract to far
// more is refused before anything is written. A trusted archive lifts it.
struct ExtractionLimit {
    // Bytes written per byte of the archive.
    double ratio = 100;
    // Always allowed, whatever the archive's size.
    std::int64_t floor = std::int64_t{64} << 20;
    // Never more than this.
    std::int64_t ceiling = std::int64_t{4} << 30;

    static ExtractionLimit none() { return {1e300, INT64_MAX, INT64_MAX}; }
};

class VyVP {
public:
    VyVP();
    virtual ~VyVP();
    VyVP(const VyVP&) = delete;
    VyVP& operator=(const VyVP&) = delete;

    // Properties.
    FileCompressionLevel compressionLevel = FileCompressionLevel::Default;
    bool extractWithPath = false;
    bool checkCRC = false;
    bool savePaths = false;
    bool recursePaths = false;

    // Events. `onReplaceFile` receives the target file and decides whether
    // an existing file is overwritten (it starts False).
    std::function<void(const std::string& fileName, bool& replace)> onReplaceFile;
    std::function<void(const std::string& fileName)> onFileExtracted;
    std::function<void(VyVP& sender)> onArchiveOpened;
    std::function<void(const std::string& fileName)> onStreamExtracted; // never raised
    std::function<void(const std::string& msg)> onErrorLogged;          // never raised
    std::function<void(const std::string& msg, int percentage)> onProgress;

    // Reading.
    bool openArchive(const std::string& fileName);
    // As openArchive, for an archive that must hold what it is read for
    // (the program's library): a file too short for a trailer is damaged
    // here, not an archive without entries.
    bool openExistingArchive(const std::string& fileName);
    void closeArchive();
    int getFileCount() const;
    ArchiveEntry getFileEntry(int index) const;
    bool extractToStream(int index, std::ostream& out);
    bool extractToSink(int index, ByteSink& sink);
    // Reads every entry in directory order and checks it against its CRC,
    // whatever checkCRC says, through one open file and one inflater;
    // throws the ArchiveError of the first damaged entry.
    void checkEntries();
    void extractFile(const std::string& destFolder, const std::string& fileName);
    // As extractFile, for the entry at `index` (found by one of the
    // look-ups below), without looking its name up again.
    //
    // Nothing an entry's name or path says leads outside `destFolder`
    // (made when missing): folders below it are walked one name at a time
    // and a symbolic link met on the way, or standing at the target, is
    // refused with a message. The entry is written to a new file beside
    // the target and renamed over it once complete (and, with checkCRC,
    // checked), so a damaged entry never replaces a file.
    void extractFileAt(const std::string& destFolder, int index);
    // Throws ExtractionTooLarge when the entries at `indices` hold more than
    // `limit` allows for this archive. Needs an open archive.
    void checkExtractionSize(const std::vector<int>& indices, const ExtractionLimit& limit) const;
    // The size of the open archive's file in bytes.
    std::int64_t archiveSize() const { return archiveSize_; }
    // The first entry whose key is the one `lookupKeyOf` makes of the path,
    // or -1. Needs an open archive.
    int indexOfFile(const std::string& path) const;
    // The key `indexOfFile` looks up for a path: the folder part with "/"
    // turned into "\" (and a drive dropped when paths are saved), then the
    // name part.
    std::string lookupKeyOf(const std::string& path) const;
    // The first entry whose key matches the file name as `extractFile`
    // compares it, or -1. Needs an open archive.
    int indexOfName(const std::string& fileName) const;

    const std::string& archiveName() const { return archiveName_; }
    bool isOpen() const { return !archiveName_.empty(); }
    const ArchiveTrailer& trailer() const { return trailer_; }
    ArchiveAction activity() const { return action_; }

    // Writing (VyVPWriter.cpp). Paths are file-system paths.
    void addFile(const std::string& path);
    // Adds many files in one rewrite of the archive; refuses the whole batch
    // when one of them is already an entry or named twice.
    void addFiles(const std::vector<std::string>& paths);
    // An entry named by `path` as addFiles names a file, holding what
    // `bytes` returns (called once, while the archive is written), or the
    // file's bytes when `bytes` is empty.
    struct MadeEntry {
        std::string path;
        std::function<std::string()> bytes;
    };
    // As addFiles, for entries whose bytes are made in memory (converted on
    // the way in, say): nothing is written but the archive.
    void addMadeEntries(const std::vector<MadeEntry>& entries);
    // Replaces the data of the entries the files match; the files that
    // match none stay in `paths`. Returns how many were replaced; with none,
    // the archive is not written at all.
    int updateFiles(std::vector<std::string>& paths);
    void setFileEntry(int index, const ArchiveEntry& entry);
    virtual std::string getTempArchiveName();
    virtual void getFolderFiles(const std::string& folder, std::vector<std::string>& list);

    // The name and folder (GBK, backslashes; empty without SavePaths) that
    // the writer stores for a file path, and the key it matches them by.
    struct StoredName {
        std::string name;
        std::string path;
    };
    StoredName storedNameOf(const std::string& path) const;
    std::string storedKeyOf(const std::string& path) const;

private:
    struct Output;
    struct StoredData;
    struct EntryReader;

    void checkOpen() const;
    void loadDirectory(File& file, std::int64_t dataEnd);
    void checkBlocksApart(std::int64_t dataEnd) const;
    void setActivity(ArchiveAction action, std::string message, std::int64_t total);
    void report(std::int64_t done);
    void reportIdle();
    int findKey(const std::string& key) const;
    bool extractWith(EntryReader& reader, int index, const ArchiveEntry& entry, ByteSink& sink,
                     bool checkCrc);
    void writeEntryInto(const SafeFolder& folder, const std::string& name, const std::string& target,
                        int index, const ArchiveEntry& entry);

    // Writer helpers.
    StoredData storeFile(const std::string& path, const std::string& progressName, ArchiveAction action,
                         Output& out);
    StoredData storeBytes(const std::string& data, const std::string& progressName, ArchiveAction action,
                          Output& out);
    void writeDirectory(Output& out);
    void replaceArchive(Output& out);
    void rewrite(const std::function<void(Output&)>& writeData);

    std::string archiveName_;
    std::int64_t archiveSize_ = 0;
    ArchiveTrailer trailer_;
    ArchiveDirectory directory_;
    ArchiveAction action_ = ArchiveAction::Idle;
    std::string progressMessage_;
    std::int64_t progressTotal_ = 0;
    bool destroying_ = false;
};

// A stored name (UTF-8) that can be a file name on its own: not empty, not
// "." or "..", free of separators and NUL bytes.
bool isSafeEntryName(const std::string& name);

// Percentage of done in total, rounded to nearest with halves to even.
int progressPercentage(double done, double total);

} // namespace pelora
