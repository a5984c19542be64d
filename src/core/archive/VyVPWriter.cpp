// The writing side of the archive component. Every write builds a complete
// new archive in a temporary file (kept entry data, new data, directory,
// trailer) and then puts it in place of the old one with a rename, so a
// failure at any step leaves the old archive as it was.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"
#include "core/archive/VyVP.hpp"
#include "core/base/Files.hpp"
#include "core/base/Process.hpp"
#include "core/base/ScratchFolder.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

constexpr std::size_t kDeflateBlock = 1 << 16;
constexpr std::size_t kCopyBlock = 1 << 16;

[[noreturn]] void fail(std::string message) {
    throw ArchiveError(std::move(message));
}

bool isDirectoryPath(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string toGbkOrRaw(const std::string& utf8) {
    auto gbk = utf8ToGbk(utf8);
    return gbk ? *gbk : utf8;
}

// Deflates `data` into memory at `level`, calling `block` with the bytes
// taken in so far each time a full 64 KB block of output has been written.
// False when zlib fails.
template <typename Progress>
bool deflateAll(const unsigned char* data, std::size_t size, int level, std::string& out, Progress block) {
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK) {
        return false;
    }
    out.clear();
    zs.next_in = const_cast<unsigned char*>(data);
    std::size_t remainingIn = size;
    int rc = Z_OK;
    std::string chunk(kDeflateBlock, '\0');
    do {
        if (zs.avail_in == 0 && remainingIn > 0) {
            const auto take = static_cast<uInt>(std::min<std::size_t>(remainingIn, UINT_MAX / 2));
            zs.avail_in = take;
            remainingIn -= take;
        }
        zs.next_out = reinterpret_cast<unsigned char*>(chunk.data());
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = deflate(&zs, remainingIn == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&zs);
            return false;
        }
        const std::size_t produced = chunk.size() - zs.avail_out;
        out.append(chunk.data(), produced);
        if (zs.avail_out == 0) {
            block(static_cast<std::int64_t>(zs.total_in));
        }
    } while (rc != Z_STREAM_END);
    deflateEnd(&zs);
    return true;
}

} // namespace

// The new archive being written: a buffered file that keeps the CRC and
// size of everything written so far.
struct VyVP::Output {
    File file;
    std::string name;
    std::uint32_t crc = 0;
    std::int64_t size = 0;
    std::string buffer;
    bool committed = false;

    ~Output() {
        if (!committed && !name.empty()) {
            file.close();
            ::unlink(name.c_str());
        }
    }
    bool write(const void* data, std::size_t n) {
        crc = crc32Update(crc, data, n);
        size += static_cast<std::int64_t>(n);
        if (buffer.size() + n > (1u << 18)) {
            if (!flush()) {
                return false;
            }
            if (n >= (1u << 18)) {
                return file.writeAll(data, n);
            }
        }
        buffer.append(static_cast<const char*>(data), n);
        return true;
    }
    bool flush() {
        const bool ok = file.writeAll(buffer.data(), buffer.size());
        buffer.clear();
        return ok;
    }
};

namespace {

// Copies `count` bytes from the old archive's current position.
template <typename Output> bool copyBytes(File& from, Output& to, std::int64_t count) {
    std::unique_ptr<char[]> block(new char[kCopyBlock]);
    while (count > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(count, kCopyBlock));
        if (!from.readExact(block.get(), want) || !to.write(block.get(), want)) {
            return false;
        }
        count -= static_cast<std::int64_t>(want);
    }
    return true;
}

} // namespace

struct VyVP::StoredData {
    ArchiveEntry fields;
};

VyVP::StoredName VyVP::storedNameOf(const std::string& path) const {
    const auto cut = path.find_last_of('/');
    StoredName stored;
    stored.name = toGbkOrRaw(cut == std::string::npos ? path : path.substr(cut + 1));
    if (savePaths) {
        std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
        std::replace(folder.begin(), folder.end(), '/', '\\');
        stored.path = toGbkOrRaw(folder);
    }
    return stored;
}

std::string VyVP::storedKeyOf(const std::string& path) const {
    const StoredName stored = storedNameOf(path);
    return stored.path + stored.name;
}

std::string VyVP::getTempArchiveName() {
    std::string name = temporaryFolder() + "ZLBXXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fail(formatMessage(archive_msg::kCannotOpen, name));
    }
    ::close(fd);
    return name;
}

void VyVP::getFolderFiles(const std::string& folderIn, std::vector<std::string>& list) {
    std::string folder = folderIn;
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* ent = ::readdir(d)) {
            const std::string n = ent->d_name;
            if (n != "." && n != "..") {
                names.push_back(n);
            }
        }
        ::closedir(d);
    }
    // A stable order, whatever the file system gives.
    std::sort(names.begin(), names.end());
    std::vector<std::string> local;
    for (const std::string& n : names) {
        const std::string item = folder + "/" + n;
        if (isDirectoryPath(item)) {
            if (recursePaths) {
                getFolderFiles(item, list);
            }
            if (savePaths) {
                local.push_back(item);
            }
        } else {
            local.push_back(item);
        }
    }
    list.insert(list.end(), local.begin(), local.end());
}

void VyVP::setFileEntry(int index, const ArchiveEntry& entry) {
    if (index < 0 || static_cast<std::size_t>(index) >= directory_.size()) {
        fail(std::string(archive_msg::kIndexOutOfBounds));
    }
    directory_.set(static_cast<std::size_t>(index), entry);
}

VyVP::StoredData VyVP::storeFile(const std::string& path, const std::string& progressName,
                                 ArchiveAction action, Output& out) {
    std::string data;
    try {
        data = readWholeFile(path);
    } catch (const Error&) {
        fail(formatMessage(archive_msg::kCannotOpen, path));
    }
    if (isDirectoryPath(path)) {
        fail(formatMessage(archive_msg::kCannotOpen, path));
    }
    return storeBytes(data, progressName, action, out);
}

VyVP::StoredData VyVP::storeBytes(const std::string& data, const std::string& progressName,
                                  ArchiveAction action, Output& out) {
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) {
        fail(formatMessage(archive_msg::kCannotOpen, progressName));
    }
    const auto size = static_cast<std::int64_t>(data.size());
    setActivity(action, formatMessage(archive_msg::kUpdating, progressName), size);
    std::string packed;
    const bool deflated =
        deflateAll(reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                   zlibLevel(compressionLevel), packed, [this](std::int64_t in) { report(in); });

    StoredData result;
    ArchiveEntry& e = result.fields;
    e.crc = crc32Of(data);
    e.size = static_cast<std::int32_t>(size);
    if (out.size > INT32_MAX) {
        fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
    }
    e.offset = static_cast<std::int32_t>(out.size);
    const bool keepPacked = deflated && packed.size() < data.size();
    const std::string& block = keepPacked ? packed : data;
    e.packedSize = static_cast<std::int32_t>(block.size());
    e.stored = keepPacked ? 0 : 1;
    e.level = keepPacked ? static_cast<std::uint8_t>(compressionLevel) : 0;
    if (!out.write(block.data(), block.size())) {
        fail(formatMessage(archive_msg::kCannotWrite, archiveName_) + fileErrorReason(errno));
    }
    return result;
}

void VyVP::writeDirectory(Output& out) {
    // Readers refuse a directory of more entries.
    if (directory_.size() > static_cast<std::size_t>(kMaxArchiveEntries)) {
        fail(formatMessage(archive_msg::kTooManyEntries, kMaxArchiveEntries));
    }
    ArchiveTrailer t;
    if (out.size > INT32_MAX) {
        fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
    }
    t.dirOffset = static_cast<std::int32_t>(out.size);
    std::string records;
    records.reserve(directory_.size() * kEntryRecordSize);
    for (const ArchiveEntry& e : directory_.entries()) {
        const EntryRecordBytes r = encodeEntry(e);
        records.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    setActivity(ArchiveAction::WriteDirectory, std::string(archive_msg::kWritingDirectory),
                static_cast<std::int64_t>(records.size()));
    std::string packed;
    if (deflateAll(reinterpret_cast<const unsigned char*>(records.data()), records.size(),
                   zlibLevel(compressionLevel), packed, [this](std::int64_t in) { report(in); })) {
        t.dirSize = static_cast<std::int32_t>(packed.size());
        t.dirPacked = 1;
        if (!out.write(packed.data(), packed.size())) {
            fail(formatMessage(archive_msg::kCannotWrite, archiveName_) + fileErrorReason(errno));
        }
    } else {
        // A directory that cannot be compressed is written as plain records.
        if (!out.write(records.data(), records.size())) {
            fail(formatMessage(archive_msg::kCannotWrite, archiveName_) + fileErrorReason(errno));
        }
    }
    t.count = static_cast<std::int32_t>(directory_.size());
    t.marker = 1;
    t.crc = out.crc;
    const TrailerBytes tb = encodeTrailer(t);
    if (!out.write(tb.data(), tb.size()) || !out.flush()) {
        fail(formatMessage(archive_msg::kCannotWrite, archiveName_) + fileErrorReason(errno));
    }
}

void VyVP::replaceArchive(Output& out) {
    const std::string target = archiveName_;
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    }
    if (::fchmod(out.file.fd(), mode) != 0 || ::fsync(out.file.fd()) != 0 || !out.file.close()) {
        fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(errno));
    }
    if (::rename(out.name.c_str(), target.c_str()) != 0) {
        if (errno != EXDEV) {
            fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(errno));
        }
        // The temporary folder is on another file system: copy the new
        // archive beside the old one first, so the last step is still an
        // atomic rename.
        const auto slash = target.find_last_of('/');
        std::string near =
            (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".ZLBXXXXXX";
        File copy(::mkstemp(near.data()));
        const TemporaryOnSignal watchCopy(near);
        bool ok = copy.valid();
        if (ok) {
            File src = File::openRead(out.name);
            std::unique_ptr<char[]> block(new char[kCopyBlock]);
            for (;;) {
                const std::int64_t n = src.read(block.get(), kCopyBlock);
                if (n < 0 || (n > 0 && !copy.writeAll(block.get(), static_cast<std::size_t>(n)))) {
                    ok = false;
                    break;
                }
                if (n == 0) {
                    break;
                }
            }
            ok = ok && ::fchmod(copy.fd(), mode) == 0 && ::fsync(copy.fd()) == 0 && copy.close() &&
                 ::rename(near.c_str(), target.c_str()) == 0;
        }
        if (!ok) {
            const int code = errno;
            ::unlink(near.c_str());
            fail(formatMessage(archive_msg::kCannotWrite, target) + fileErrorReason(code));
        }
        ::unlink(out.name.c_str());
    }
    out.committed = true;
    closeArchive();
    openArchive(target);
}

void VyVP::addFile(const std::string& path) {
    addFiles({path});
}

void VyVP::addFiles(const std::vector<std::string>& paths) {
    std::vector<MadeEntry> entries;
    entries.reserve(paths.size());
    for (const std::string& p : paths) {
        entries.push_back({p, nullptr});
    }
    addMadeEntries(entries);
}

void VyVP::addMadeEntries(const std::vector<MadeEntry>& entries) {
    checkOpen();
    std::vector<std::string> keys;
    for (const MadeEntry& made : entries) {
        const std::string key = storedKeyOf(made.path);
        const std::string folded = asciiLower(key);
        if (findKey(key) >= 0 || std::find(keys.begin(), keys.end(), folded) != keys.end()) {
            fail(std::string(archive_msg::kAlreadyExists));
        }
        keys.push_back(folded);
    }
    rewrite([this, &entries](Output& out) {
        // The old data area, unchanged.
        if (trailer_.dirOffset > 0) {
            File old = File::openRead(archiveName_);
            if (!old.valid() || !copyBytes(old, out, trailer_.dirOffset)) {
                fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
            }
        }
        for (const MadeEntry& made : entries) {
            const std::string& p = made.path;
            ArchiveEntry e = (made.bytes ? storeBytes(made.bytes(), p, ArchiveAction::AddFile, out)
                                         : storeFile(p, p, ArchiveAction::AddFile, out))
                                 .fields;
            const StoredName name = storedNameOf(p);
            e.name = name.name.substr(0, kMaxShortString);
            e.path = name.path.substr(0, kMaxShortString);
            directory_.add(std::move(e));
        }
    });
}

void VyVP::rewrite(const std::function<void(Output&)>& writeData) {
    // A failure anywhere leaves the old archive on disk and restores the
    // directory in memory; the temporary file goes with `out`.
    const std::vector<ArchiveEntry> before = directory_.entries();
    try {
        Output out;
        out.name = getTempArchiveName();
        const TemporaryOnSignal watch(out.name);
        out.file = File(::open(out.name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (!out.file.valid()) {
            fail(formatMessage(archive_msg::kCannotWrite, archiveName_) + fileErrorReason(errno));
        }
        writeData(out);
        writeDirectory(out);
        replaceArchive(out);
    } catch (...) {
        if (isOpen()) {
            directory_.assign(before);
        }
        action_ = ArchiveAction::Idle;
        throw;
    }
}

int VyVP::updateFiles(std::vector<std::string>& paths) {
    checkOpen();
    // Folders in the list are replaced by what they hold (with RecursePaths)
    // or dropped; items appended here are scanned in turn.
    for (std::size_t i = 0; i < paths.size();) {
        if (isDirectoryPath(paths[i])) {
            const std::string folder = paths[i];
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
            if (recursePaths) {
                getFolderFiles(folder, paths);
            }
        } else {
            ++i;
        }
    }

    // Nothing to replace: the archive is left as it is, not rewritten.
    const bool anyMatch = std::any_of(paths.begin(), paths.end(), [this](const std::string& p) {
        const std::string key = asciiLower(storedKeyOf(p));
        return std::any_of(directory_.entries().begin(), directory_.entries().end(),
                           [&key](const ArchiveEntry& e) { return asciiLower(e.key()) == key; });
    });
    if (!anyMatch) {
        return 0;
    }
    const std::size_t given = paths.size();
    rewrite([this, &paths](Output& out) {
        File old = File::openRead(archiveName_);
        const std::int64_t oldSize = old.size();
        if (!old.valid() || oldSize < 0) {
            fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
        }
        const std::int64_t dataEnd =
            std::max<std::int64_t>(0, oldSize - static_cast<std::int64_t>(kTrailerSize));
        for (std::size_t index = 0; index < directory_.size(); ++index) {
            ArchiveEntry e = directory_[index];
            const std::string key = asciiLower(e.key());
            auto match = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) {
                return asciiLower(storedKeyOf(p)) == key;
            });
            if (match != paths.end()) {
                const std::string path = *match;
                paths.erase(match);
                try {
                    const StoredData stored = storeFile(path, path, ArchiveAction::UpdateFiles, out);
                    e.size = stored.fields.size;
                    e.packedSize = stored.fields.packedSize;
                    e.offset = stored.fields.offset;
                    e.crc = stored.fields.crc;
                    e.stored = stored.fields.stored;
                    e.level = stored.fields.level;
                } catch (const ArchiveError&) {
                    fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
                }
            } else {
                // Kept entries are copied as stored bytes, never re-packed.
                if (e.offset < 0 || e.packedSize < 0 ||
                    static_cast<std::int64_t>(e.offset) + e.packedSize > dataEnd || out.size > INT32_MAX ||
                    !old.seek(e.offset)) {
                    fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
                }
                e.offset = static_cast<std::int32_t>(out.size);
                if (!copyBytes(old, out, e.packedSize)) {
                    fail(formatMessage(archive_msg::kCannotOpen, archiveName_));
                }
            }
            setFileEntry(static_cast<int>(index), e);
        }
    });
    return static_cast<int>(given - paths.size());
}

} // namespace pelora
