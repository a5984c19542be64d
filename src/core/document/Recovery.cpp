#include "core/document/Recovery.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/base/System.hpp"
#include "core/document/HeaderFields.hpp"

namespace pelora {
namespace {

using header_fields::number;
using header_fields::oneLine;

constexpr std::string_view kMagic = "Pelora recovery 1";
constexpr std::string_view kSuffix = ".rec";

} // namespace

std::string encodeRecoveryRecord(const RecoveryRecord& record) {
    std::string bytes(kMagic);
    bytes += "\nhost=" + oneLine(record.host);
    bytes += "\nboot=" + oneLine(record.boot);
    bytes += "\nsaved=" + std::to_string(record.savedAt);
    bytes += "\nfile=" + oneLine(record.filePath);
    bytes += "\ntitle=" + oneLine(record.title);
    bytes += "\nfirst=" + oneLine(record.firstLine);
    bytes += "\n\n";
    bytes += record.content;
    return bytes;
}

std::optional<RecoveryRecord> decodeRecoveryRecord(const std::string& bytes) {
    const std::size_t end = bytes.find("\n\n");
    if (end == std::string::npos || bytes.compare(0, kMagic.size(), kMagic) != 0 ||
        (bytes.size() > kMagic.size() && bytes[kMagic.size()] != '\n')) {
        return std::nullopt;
    }
    RecoveryRecord record;
    bool saved = false;
    std::size_t pos = kMagic.size() + 1;
    while (pos < end) {
        const std::size_t lineEnd = bytes.find('\n', pos);
        const std::string_view line(bytes.data() + pos, lineEnd - pos);
        pos = lineEnd + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = line.substr(0, eq);
        const std::string value(line.substr(eq + 1));
        if (key == "host") {
            record.host = value;
        } else if (key == "boot") {
            record.boot = value;
        } else if (key == "saved") {
            const auto seconds = number(value);
            if (!seconds) {
                return std::nullopt;
            }
            record.savedAt = *seconds;
            saved = true;
        } else if (key == "file") {
            record.filePath = value;
        } else if (key == "title") {
            record.title = value;
        } else if (key == "first") {
            record.firstLine = value;
        }
        // Keys of a later version are passed over.
    }
    if (!saved) {
        return std::nullopt;
    }
    record.content = bytes.substr(end + 2);
    return record;
}

RecoveryFolder::RecoveryFolder(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

std::string RecoveryFolder::newId() {
    return std::to_string(currentProcessId()) + "-" + std::to_string(++serial_) + std::string(kSuffix);
}

int RecoveryFolder::pidOfId(const std::string& id) {
    const std::size_t dash = id.find('-');
    if (dash == std::string::npos || id.size() <= kSuffix.size() ||
        id.compare(id.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0 ||
        !number(std::string_view(id).substr(dash + 1, id.size() - kSuffix.size() - dash - 1))) {
        return 0;
    }
    const auto pid = number(std::string_view(id).substr(0, dash));
    return pid && *pid > 0 && *pid <= INT32_MAX ? static_cast<int>(*pid) : 0;
}

void RecoveryFolder::write(RecoveryRecord record) const {
    if (!makeFolders(folder_)) {
        throw FileError(formatMessage(file_msg::kCannotOpen, folder_), 0);
    }
    record.host = currentHostName();
    record.boot = currentBootId();
    writeFileAtomically(folder_ + record.id, encodeRecoveryRecord(record));
}

void RecoveryFolder::remove(const std::string& id) const {
    removeFile(folder_ + id);
}

std::vector<RecoveryRecord> RecoveryFolder::leftOver() const {
    std::vector<RecoveryRecord> records;
    const std::string host = currentHostName();
    const std::string boot = currentBootId();
    for (const std::string& id : folderEntries(folder_)) {
        const int pid = pidOfId(id);
        if (pid == 0 || pid == currentProcessId()) {
            continue;
        }
        std::optional<RecoveryRecord> record;
        try {
            record = decodeRecoveryRecord(readWholeFile(folder_ + id));
        } catch (const Error&) {
            continue; // gone meanwhile, or unreadable
        }
        if (!record || record->host != host || (record->boot == boot && processAlive(pid))) {
            continue;
        }
        record->id = id;
        record->pid = pid;
        records.push_back(std::move(*record));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const RecoveryRecord& a, const RecoveryRecord& b) { return a.savedAt > b.savedAt; });
    return records;
}

bool RecoveryFolder::claim(const RecoveryRecord& record, const std::string& newId) const {
    return renameFile(folder_ + record.id, folder_ + newId);
}

void RecoverySchedule::changed(std::int64_t now) {
    if (!firstChange_) {
        firstChange_ = now;
    }
    lastChange_ = now;
}

void RecoverySchedule::written(std::int64_t now) {
    lastWrite_ = now;
    firstChange_.reset();
}

void RecoverySchedule::clean() {
    firstChange_.reset();
}

std::optional<std::int64_t> RecoverySchedule::dueAt() const {
    if (!firstChange_) {
        return std::nullopt;
    }
    // Settled after the last change, or typed on for a whole interval.
    const std::int64_t wanted = std::min(lastChange_ + settleMs_, *firstChange_ + intervalMs_);
    return lastWrite_ ? std::max(wanted, *lastWrite_ + intervalMs_) : wanted;
}

} // namespace pelora
