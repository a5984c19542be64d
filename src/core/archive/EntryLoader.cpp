#include "core/archive/EntryLoader.hpp"

#include "core/archive/ArchiveError.hpp"
#include "core/archive/WorkFolder.hpp"
#include "core/base/Files.hpp"
#include "core/base/System.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

// Deletes the extracted file whatever happens between extraction and load.
class RemoveOnExit {
public:
    explicit RemoveOnExit(std::string path) : path_(std::move(path)) {}
    ~RemoveOnExit() { removeFile(path_); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    std::string path_;
};

// Extracts the entry at `index` into `folder`, reads it and deletes it.
// The entry is checked against its CRC and its size against the archive's
// (the program holds it whole in memory).
std::string readEntryAt(VyVP& archive, const std::string& folder, int index) {
    // The file carries the entry's stored name, which may differ from the
    // requested one in letter case. Only a name that extraction accepts is
    // ever removed: "../x" names no file of the work folder.
    const ArchiveEntry entry = archive.getFileEntry(index);
    const auto stored = gbkToUtf8(entry.name);
    if (!stored || !isSafeEntryName(*stored)) {
        throw ArchiveError(std::string(archive_msg::kCannotCreatePath));
    }
    archive.checkExtractionSize({index}, ExtractionLimit{});
    const bool checked = archive.checkCRC;
    archive.checkCRC = true;
    struct Restore {
        VyVP& archive;
        bool checked;
        ~Restore() { archive.checkCRC = checked; }
    } restore{archive, checked};
    RemoveOnExit cleanup(folder + *stored);
    archive.extractFileAt(folder, index);
    return readWholeFile(folder + *stored);
}

} // namespace

std::string readArchiveEntry(VyVP& archive, const std::string& gbkName) {
    const std::string& folder = WorkFolder::path();
    const int index = archive.indexOfName(gbkName);
    if (index < 0) {
        throw ArchiveError(std::string(archive_msg::kNoSuchFile));
    }
    return readEntryAt(archive, folder, index);
}

LineList loadArchiveEntry(VyVP& archive, const std::string& gbkName) {
    return LineList::fromText(readArchiveEntry(archive, gbkName));
}

LineList loadArchiveEntryIfPresent(VyVP& archive, const std::string& gbkName) {
    if (!archive.isOpen()) {
        return {};
    }
    // Presence is asked as a file path, loading goes by the name itself; the
    // two keys differ only for a name with "/" (or a drive), which is then
    // loaded as loadArchiveEntry loads it.
    const std::string key = archive.lookupKeyOf(gbkName);
    const int index = archive.indexOfName(key);
    if (index < 0) {
        return {};
    }
    if (key != gbkName) {
        return loadArchiveEntry(archive, gbkName);
    }
    return LineList::fromText(readEntryAt(archive, WorkFolder::path(), index));
}

} // namespace pelora
