#include "core/archive/VyVP.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"
#include "core/base/Files.hpp"
#include "core/base/SafeFolder.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

// Reading and inflating go in chunks of this size, and every chunk of an
// entry or of the directory is reported as progress.
constexpr std::size_t kChunk = 4096;
// The file is read for the whole-file CRC in larger blocks.
constexpr std::size_t kCrcBlock = 1 << 20;
// deflate cannot shrink data by more than about 1032:1; a directory that
// claims more records than its compressed bytes could hold is damaged.
constexpr std::int64_t kMaxInflateRatio = 1032;

[[noreturn]] void fail(std::string message) {
    throw ArchiveError(std::move(message));
}

// Pulls exactly the asked number of bytes out of a zlib stream whose input
// is limited to a span of the file.
class Inflater {
public:
    Inflater(File& file, std::int64_t available) : file_(file), available_(available) {
        zs_.zalloc = Z_NULL;
        zs_.zfree = Z_NULL;
        zs_.opaque = Z_NULL;
        ok_ = inflateInit(&zs_) == Z_OK;
    }
    ~Inflater() {
        if (ok_) {
            inflateEnd(&zs_);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Starts a new stream over the next `available` bytes of the file,
    // keeping zlib's state and the input buffer.
    void restart(std::int64_t available) {
        ok_ = ok_ && inflateReset(&zs_) == Z_OK;
        available_ = available;
        ended_ = false;
        zs_.avail_in = 0;
    }

    // Fills `out` with exactly `size` bytes; false when the stream is broken
    // or ends early.
    bool read(unsigned char* out, std::size_t size) {
        if (!ok_) {
            return false;
        }
        zs_.next_out = out;
        zs_.avail_out = static_cast<uInt>(size);
        while (zs_.avail_out > 0) {
            if (ended_) {
                return false;
            }
            if (zs_.avail_in == 0 && !refill()) {
                return false;
            }
            const int rc = ::inflate(&zs_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
            } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                return false;
            } else if (rc == Z_BUF_ERROR && zs_.avail_in > 0) {
                return false;
            }
        }
        return true;
    }

    // True when the stream ends right here: the data held no more than was
    // read out of it.
    bool atStreamEnd() {
        if (ended_) {
            return true;
        }
        unsigned char probe = 0;
        zs_.next_out = &probe;
        zs_.avail_out = 1;
        for (;;) {
            if (zs_.avail_in == 0 && !refill()) {
                return false;
            }
            const int rc = ::inflate(&zs_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                return zs_.avail_out == 1;
            }
            if ((rc != Z_OK && rc != Z_BUF_ERROR) || zs_.avail_out == 0) {
                return false;
            }
        }
    }

private:
    // More input from the file, never past the block's end.
    bool refill() {
        if (available_ <= 0) {
            return false;
        }
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(available_, static_cast<std::int64_t>(sizeof in_)));
        const std::int64_t got = file_.read(in_, want);
        if (got <= 0) {
            return false;
        }
        available_ -= got;
        zs_.next_in = in_;
        zs_.avail_in = static_cast<uInt>(got);
        return true;
    }

    File& file_;
    std::int64_t available_;
    z_stream zs_{};
    bool ok_ = false;
    bool ended_ = false;
    unsigned char in_[65536];
};

// A sink that could not take the bytes (a full disk), with the system's
// error number; not a fault of the archive.
struct SinkFailure {
    int code;
};

class NullSink : public ByteSink {
public:
    bool write(const char*, std::size_t) override { return true; }
};

class OstreamSink : public ByteSink {
public:
    explicit OstreamSink(std::ostream& out) : out_(out) {}
    bool write(const char* data, std::size_t size) override {
        out_.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(out_);
    }

private:
    std::ostream& out_;
};

// Buffers small chunks into larger writes.
class FileSink : public ByteSink {
public:
    explicit FileSink(File& file) : file_(file) { buffer_.reserve(kBuffer); }
    bool write(const char* data, std::size_t size) override {
        if (buffer_.size() + size > kBuffer && !flush()) {
            return false;
        }
        if (size >= kBuffer) {
            return file_.writeAll(data, size);
        }
        buffer_.append(data, size);
        return true;
    }
    bool flush() {
        const bool ok = file_.writeAll(buffer_.data(), buffer_.size());
        buffer_.clear();
        return ok;
    }

private:
    static constexpr std::size_t kBuffer = 1 << 16;
    File& file_;
    std::string buffer_;
};

// A stored path becomes the names of folders below the destination; a path
// that climbs out of it, or holds a NUL byte, has none.
bool relativeFoldersOf(const std::string& gbkPath, std::vector<std::string>& folders) {
    folders.clear();
    if (gbkPath.find('\0') != std::string::npos) {
        return false;
    }
    const auto utf8 = gbkToUtf8(gbkPath);
    if (!utf8) {
        return false;
    }
    std::string part;
    auto flush = [&]() {
        if (part == "..") {
            return false;
        }
        if (!part.empty() && part != ".") {
            folders.push_back(part);
        }
        part.clear();
        return true;
    };
    for (const char ch : *utf8) {
        if (ch == '\\' || ch == '/') {
            if (!flush()) {
                return false;
            }
        } else {
            part += ch;
        }
    }
    return flush();
}

} // namespace

bool isSafeEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

int progressPercentage(double done, double total) {
    return static_cast<int>(std::nearbyint(done / total * 100.0));
}

VyVP::VyVP() = default;

VyVP::~VyVP() {
    destroying_ = true;
    if (isOpen()) {
        closeArchive();
    }
}

void VyVP::setActivity(ArchiveAction action, std::string message, std::int64_t total) {
    action_ = action;
    progressMessage_ = std::move(message);
    progressTotal_ = total;
}

void VyVP::report(std::int64_t done) {
    if (destroying_ || !onProgress || progressTotal_ <= 0) {
        return;
    }
    onProgress(progressMessage_,
               progressPercentage(static_cast<double>(done), static_cast<double>(progressTotal_)));
}

void VyVP::reportIdle() {
    action_ = ArchiveAction::Idle;
    progressTotal_ = 0;
    if (destroying_ || !onProgress) {
        return;
    }
    onProgress(archiveName_, 0);
}

void VyVP::checkOpen() const {
    if (!isOpen()) {
        fail(std::string(archive_msg::kNotOpen));
    }
}

bool VyVP::openArchive(const std::string& fileName) {
    closeArchive();
    archiveName_ = fileName;
    if (archiveName_.empty()) {
        return false;
    }
    if (pathKind(fileName) == PathKind::Missing) {
        fail(std::string(archive_msg::kArchiveMissing));
    }
    File file = File::openRead(fileName);
    const std::int64_t fileSize = file.size();
    if (!file.valid() || fileSize < 0) {
        fail(formatMessage(archive_msg::kCannotOpen, fileName));
    }
    archiveSize_ = fileSize;

    auto damaged = [this]() {
        closeArchive();
        fail(std::string(archive_msg::kDamaged));
    };

    // Whole-file CRC, leaving out the trailer.
    const std::int64_t dataEnd =
        std::max<std::int64_t>(0, fileSize - static_cast<std::int64_t>(kTrailerSize));
    std::uint32_t crc = 0;
    {
        std::unique_ptr<unsigned char[]> block(new unsigned char[kCrcBlock]);
        std::int64_t remaining = dataEnd;
        while (remaining > 0) {
            const auto want = static_cast<std::size_t>(std::min<std::int64_t>(remaining, kCrcBlock));
            const std::int64_t got = file.read(block.get(), want);
            if (got <= 0) {
                damaged();
            }
            crc = crc32Update(crc, block.get(), static_cast<std::size_t>(got));
            remaining -= got;
        }
    }

    // The trailer: the last 36 bytes, or what a shorter file has.
    TrailerBytes raw{};
    const std::size_t have = static_cast<std::size_t>(std::min<std::int64_t>(fileSize, kTrailerSize));
    if (!file.seek(fileSize - static_cast<std::int64_t>(have)) || !file.readExact(raw.data(), have)) {
        damaged();
    }
    trailer_ = decodeTrailer(raw.data());
    if (trailer_.crc != crc) {
        trailer_ = {};
        damaged();
    }

    try {
        loadDirectory(file, dataEnd);
    } catch (const ArchiveError&) {
        damaged();
    }
    // What the handler reads from the archive may find it damaged (an
    // Error with its message); any other exception is a fault of the
    // program, not of the file, and goes on as it is.
    if (onArchiveOpened) {
        try {
            onArchiveOpened(*this);
        } catch (const Error&) {
            damaged();
        } catch (...) {
            closeArchive();
            throw;
        }
    }
    file.close();
    reportIdle();
    return true;
}

bool VyVP::openExistingArchive(const std::string& fileName) {
    const std::int64_t size = fileSizeOf(fileName);
    if (pathKind(fileName) == PathKind::File && size < static_cast<std::int64_t>(kTrailerSize)) {
        closeArchive();
        fail(std::string(archive_msg::kDamaged));
    }
    return openArchive(fileName);
}

void VyVP::loadDirectory(File& file, std::int64_t dataEnd) {
    const ArchiveTrailer& t = trailer_;
    // The directory must lie inside the data before the trailer, and its
    // count must fit the bytes it occupies.
    if (t.count < 0 || t.dirOffset < 0 || t.dirOffset > dataEnd || t.dirPacked > 1 ||
        t.count > kMaxArchiveEntries) {
        throw ArchiveError(std::string(archive_msg::kDamaged));
    }
    const std::int64_t dirBytes = static_cast<std::int64_t>(t.count) * kEntryRecordSize;
    const std::int64_t available = dataEnd - t.dirOffset;
    if (t.dirPacked == 0 ? dirBytes > available : dirBytes > available * kMaxInflateRatio + 64) {
        throw ArchiveError(std::string(archive_msg::kDamaged));
    }
    if (!file.seek(t.dirOffset)) {
        throw ArchiveError(std::string(archive_msg::kDamaged));
    }
    // Records are decoded one at a time as their bytes arrive, so memory
    // grows with what the file really holds, not with what it claims.
    EntryRecordBytes record{};
    std::unique_ptr<Inflater> inflater;
    if (t.dirPacked == 1) {
        setActivity(ArchiveAction::ReadDirectory, std::string(archive_msg::kReading), dirBytes);
        inflater = std::make_unique<Inflater>(file, available);
    }
    constexpr auto kChunkBytes = static_cast<std::int64_t>(kChunk);
    std::int64_t done = 0;
    std::int64_t reported = 0;
    for (std::int32_t i = 0; i < t.count; ++i) {
        const bool ok = inflater ? inflater->read(record.data(), record.size())
                                 : file.readExact(record.data(), record.size());
        if (!ok) {
            throw ArchiveError(std::string(archive_msg::kDamaged));
        }
        directory_.add(decodeEntry(record.data()));
        // Progress as if the directory were inflated in 4096-byte chunks:
        // at every chunk's end, and at the directory's end.
        done += kEntryRecordSize;
        if (inflater) {
            for (std::int64_t mark = reported + kChunkBytes; mark <= done; mark += kChunkBytes) {
                report(mark);
                reported = mark;
            }
            if (done == dirBytes && reported != done) {
                report(done);
            }
        }
    }
    if (inflater && !inflater->atStreamEnd()) {
        throw ArchiveError(std::string(archive_msg::kDamaged));
    }
    checkBlocksApart(dataEnd);
}

void VyVP::checkBlocksApart(std::int64_t dataEnd) const {
    // No two blocks share a byte: an archive whose records point at one
    // block many times would extract to many times its own size.
    std::vector<std::pair<std::int64_t, std::int64_t>> blocks;
    blocks.reserve(directory_.size());
    for (std::size_t i = 0; i < directory_.size(); ++i) {
        const ArchiveEntry& e = directory_[i];
        const std::int64_t size = e.stored ? e.size : e.packedSize;
        // A block outside the data is refused when its entry is read.
        const bool inside = e.size >= 0 && e.packedSize >= 0 && e.offset >= 0 &&
                            static_cast<std::int64_t>(e.offset) + size <= dataEnd;
        if (inside && size > 0) {
            blocks.emplace_back(e.offset, static_cast<std::int64_t>(e.offset) + size);
        }
    }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i].first < blocks[i - 1].second) {
            throw ArchiveError(std::string(archive_msg::kDamaged));
        }
    }
}

void VyVP::closeArchive() {
    directory_.clear();
    archiveSize_ = 0;
    trailer_ = {};
    archiveName_.clear();
    reportIdle();
}

int VyVP::getFileCount() const {
    checkOpen();
    return static_cast<int>(directory_.size());
}

ArchiveEntry VyVP::getFileEntry(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size()) {
        fail(std::string(archive_msg::kIndexOutOfBounds));
    }
    return directory_[static_cast<std::size_t>(index)];
}

bool VyVP::extractToStream(int index, std::ostream& out) {
    OstreamSink sink(out);
    return extractToSink(index, sink);
}

// What reading entries one after another shares: the open archive, one
// inflater and one block buffer.
struct VyVP::EntryReader {
    explicit EntryReader(const std::string& archiveName)
        : file(File::openRead(archiveName)), fileSize(file.size()) {}
    File file;
    std::int64_t fileSize;
    std::unique_ptr<Inflater> inflater;
    std::unique_ptr<unsigned char[]> block;
};

bool VyVP::extractToSink(int index, ByteSink& sink) {
    const ArchiveEntry entry = getFileEntry(index);
    EntryReader reader(archiveName_);
    try {
        return extractWith(reader, index, entry, sink, checkCRC);
    } catch (const SinkFailure&) {
        fail(formatMessage(archive_msg::kEntryDamaged, index));
    }
}

void VyVP::checkEntries() {
    checkOpen();
    EntryReader reader(archiveName_);
    NullSink sink;
    for (std::size_t i = 0; i < directory_.size(); ++i) {
        extractWith(reader, static_cast<int>(i), directory_[i], sink, true);
    }
}

bool VyVP::extractWith(EntryReader& reader, int index, const ArchiveEntry& entry, ByteSink& sink,
                       bool checkCrc) {
    File& file = reader.file;
    const std::int64_t fileSize = reader.fileSize;
    if (!file.valid() || fileSize < 0) {
        fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
    }
    auto damaged = [index]() { fail(formatMessage(archive_msg::kEntryDamaged, index)); };

    // The block must lie inside the data before the trailer.
    const std::int64_t dataEnd =
        std::max<std::int64_t>(0, fileSize - static_cast<std::int64_t>(kTrailerSize));
    const std::int64_t blockSize = entry.stored ? entry.size : entry.packedSize;
    if (entry.size < 0 || entry.packedSize < 0 || entry.offset < 0 ||
        static_cast<std::int64_t>(entry.offset) + blockSize > dataEnd || !file.seek(entry.offset)) {
        damaged();
    }

    setActivity(ArchiveAction::Extract,
                onProgress ? formatMessage(archive_msg::kExtracting, gbkToUtf8Lossy(entry.name))
                           : std::string(),
                entry.size);
    Inflater* inflater = nullptr;
    if (!entry.stored) {
        if (reader.inflater) {
            reader.inflater->restart(entry.packedSize);
        } else {
            reader.inflater = std::make_unique<Inflater>(file, entry.packedSize);
        }
        inflater = reader.inflater.get();
    }
    // Bytes move in blocks of up to 64 KB; progress is still reported for
    // every 4096-byte chunk, as if read one chunk at a time.
    constexpr std::size_t kBlock = 16 * kChunk;
    if (!reader.block) {
        reader.block.reset(new unsigned char[kBlock]);
    }
    unsigned char* block = reader.block.get();
    std::uint32_t crc = 0;
    std::int64_t done = 0;
    const std::int64_t total = entry.size;
    while (done < total) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(total - done, kBlock));
        const bool ok = entry.stored ? file.readExact(block, want) : inflater->read(block, want);
        if (!ok) {
            damaged();
        }
        for (std::size_t reported = 0; reported < want;) {
            reported += std::min(kChunk, want - reported);
            report(done + static_cast<std::int64_t>(reported));
        }
        done += static_cast<std::int64_t>(want);
        if (!sink.write(reinterpret_cast<const char*>(block), want)) {
            throw SinkFailure{errno};
        }
        if (checkCrc) {
            crc = crc32Update(crc, block, want);
        }
    }
    if (inflater && !inflater->atStreamEnd()) {
        damaged();
    }
    if (checkCrc && crc != entry.crc) {
        fail(formatMessage(archive_msg::kEntryCrcFailed, index));
    }
    return true;
}

int VyVP::findKey(const std::string& key) const {
    return directory_.find(key);
}

int VyVP::indexOfName(const std::string& fileName) const {
    checkOpen();
    return findKey(fileName);
}

void VyVP::extractFile(const std::string& destFolder, const std::string& fileName) {
    checkOpen();
    const int index = findKey(fileName);
    if (index < 0) {
        fail(std::string(archive_msg::kNoSuchFile));
    }
    extractFileAt(destFolder, index);
}

void VyVP::extractFileAt(const std::string& destFolder, int index) {
    checkOpen();
    const ArchiveEntry entry = getFileEntry(index);

    // Names and paths come from the file: nothing they say may lead outside
    // the destination folder.
    const auto nameUtf8 = gbkToUtf8(entry.name);
    std::vector<std::string> subFolders;
    if (!nameUtf8 || !isSafeEntryName(*nameUtf8) ||
        (extractWithPath && !relativeFoldersOf(entry.path, subFolders))) {
        fail(std::string(archive_msg::kCannotCreatePath));
    }

    // The destination is the caller's: made when missing, and reached as
    // its path says. Below it, every folder is entered by its single name,
    // never through a link.
    std::string dest = destFolder.empty() ? std::string(".") : destFolder;
    std::error_code ec;
    std::filesystem::create_directories(dest, ec);
    SafeFolder folder = SafeFolder::open(dest);
    if (!folder.valid()) {
        fail(std::string(archive_msg::kCannotCreatePath));
    }
    for (const std::string& part : subFolders) {
        SafeFolder inner = folder.enter(part);
        if (!inner.valid()) {
            if (errno == ELOOP || errno == ENOTDIR || errno == EEXIST) {
                fail(formatMessage(archive_msg::kFolderInTheWay, folder.path() + "/" + part));
            }
            fail(std::string(archive_msg::kCannotCreatePath));
        }
        folder = std::move(inner);
    }
    const std::string target = (folder.path() == "/" ? std::string() : folder.path()) + "/" + *nameUtf8;

    bool replace = true;
    switch (folder.kindOf(*nameUtf8)) {
    case SafeFolder::Kind::Missing:
        break;
    case SafeFolder::Kind::Link:
        fail(formatMessage(archive_msg::kLinkInTheWay, target));
    case SafeFolder::Kind::File:
        if (onReplaceFile) {
            replace = false;
            onReplaceFile(target, replace);
        }
        break;
    case SafeFolder::Kind::Folder:
    case SafeFolder::Kind::Other:
        fail(formatMessage(archive_msg::kCannotOpen, target));
    }
    if (replace) {
        writeEntryInto(folder, *nameUtf8, target, index, entry);
        if (onFileExtracted) {
            onFileExtracted(destFolder + *nameUtf8);
        }
    }
    reportIdle();
}

void VyVP::writeEntryInto(const SafeFolder& folder, const std::string& name, const std::string& target,
                          int index, const ArchiveEntry& entry) {
    std::string temporary;
    File out = folder.createTemporary(".pelora-", temporary);
    if (!out.valid()) {
        fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(errno));
    }
    // The new file goes unless it was renamed into place.
    struct RemoveUnlessKept {
        const SafeFolder& folder;
        const std::string& name;
        bool kept = false;
        ~RemoveUnlessKept() {
            if (!kept) {
                folder.remove(name);
            }
        }
    } guard{folder, temporary};

    FileSink sink(out);
    try {
        EntryReader reader(archiveName_);
        extractWith(reader, index, entry, sink, checkCRC);
    } catch (const SinkFailure& failure) {
        fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(failure.code));
    }
    if (!sink.flush() || !out.close()) {
        fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(errno));
    }
    if (!folder.rename(temporary, name)) {
        fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(errno));
    }
    guard.kept = true;
}

void VyVP::checkExtractionSize(const std::vector<int>& indices, const ExtractionLimit& limit) const {
    checkOpen();
    std::int64_t total = 0;
    for (const int index : indices) {
        total += std::max<std::int32_t>(0, getFileEntry(index).size);
    }
    const double byRatio = limit.ratio * static_cast<double>(archiveSize_);
    const double allowed =
        std::min(static_cast<double>(limit.ceiling), std::max(static_cast<double>(limit.floor), byRatio));
    if (static_cast<double>(total) > allowed) {
        throw ExtractionTooLarge(formatMessage(archive_msg::kTooLarge, std::to_string(total) + " 字节"));
    }
}

int VyVP::indexOfFile(const std::string& path) const {
    checkOpen();
    return findKey(lookupKeyOf(path));
}

std::string VyVP::lookupKeyOf(const std::string& path) const {
    // Folder part up to and including the last "\" or ":" (or "/"), with a
    // drive ("…:") removed when paths are saved; then the name part.
    const auto cut = path.find_last_of("\\:/");
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (savePaths) {
        const auto colon = folder.find(':');
        if (colon != std::string::npos) {
            folder.erase(0, colon + 1);
        }
    }
    for (char& ch : folder) {
        if (ch == '/') {
            ch = '\\';
        }
    }
    return folder + name;
}

} // namespace pelora
