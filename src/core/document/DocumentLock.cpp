#include "core/document/DocumentLock.hpp"

#include <charconv>
#include <utility>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/base/LineList.hpp"
#include "core/document/HeaderFields.hpp"

namespace pelora {
namespace {

using header_fields::number;
using header_fields::oneLine;

constexpr std::string_view kProgram = "Pelora";

// FNV-1a over the file's bytes; nothing when it cannot be read.
std::optional<std::uint64_t> hashOf(const std::string& path) {
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const Error&) {
        return std::nullopt;
    }
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

} // namespace

DocumentLock::DocumentLock(DocumentLock&& other) noexcept
    : path_(std::exchange(other.path_, {})), bytes_(std::exchange(other.bytes_, {})) {}

DocumentLock& DocumentLock::operator=(DocumentLock&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::exchange(other.path_, {});
        bytes_ = std::exchange(other.bytes_, {});
    }
    return *this;
}

std::string DocumentLock::lockPathFor(const std::string& documentPath) {
    const std::size_t slash = documentPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : documentPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    return folder + ".~lock." + name + "#";
}

std::string DocumentLock::encode(const LockOwner& owner) {
    return "program=" + oneLine(owner.program) + "\nuser=" + oneLine(owner.user) +
           "\nhost=" + oneLine(owner.host) + "\nboot=" + oneLine(owner.boot) +
           "\npid=" + std::to_string(owner.pid) + "\ntime=" + std::to_string(owner.time) + "\n";
}

std::optional<LockOwner> DocumentLock::decode(const std::string& bytes) {
    LockOwner owner;
    bool hasPid = false;
    for (const std::string& line : LineList::fromText(bytes)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string_view key(line.data(), eq);
        const std::string value = line.substr(eq + 1);
        if (key == "program") {
            owner.program = value;
        } else if (key == "user") {
            owner.user = value;
        } else if (key == "host") {
            owner.host = value;
        } else if (key == "boot") {
            owner.boot = value;
        } else if (key == "pid") {
            const auto pid = number(value);
            hasPid = pid && *pid > 0 && *pid <= INT32_MAX;
            owner.pid = hasPid ? static_cast<int>(*pid) : 0;
        } else if (key == "time") {
            owner.time = number(value).value_or(0);
        }
    }
    if (owner.program != kProgram || !hasPid) {
        return std::nullopt;
    }
    return owner;
}

LockOwner DocumentLock::self() {
    return LockOwner{std::string(kProgram), currentUserName(),  currentHostName(),
                     currentBootId(),       currentProcessId(), secondsNow()};
}

bool DocumentLock::isStale(const LockOwner& owner) {
    if (owner.host != currentHostName()) {
        return false; // its process cannot be asked
    }
    return owner.boot != currentBootId() || !processAlive(owner.pid);
}

std::optional<LockOwner> DocumentLock::holder(const std::string& documentPath) {
    std::string bytes;
    try {
        bytes = readWholeFile(lockPathFor(documentPath));
    } catch (const Error&) {
        return std::nullopt; // no lock
    }
    if (const auto owner = decode(bytes)) {
        if (isStale(*owner)) {
            return std::nullopt;
        }
        return owner;
    }
    // Another program's lock, or a damaged one: someone may have it open.
    LockOwner unknown;
    unknown.program = "?";
    return unknown;
}

DocumentLock DocumentLock::take(const std::string& documentPath, bool evenIfHeld) {
    DocumentLock lock;
    const std::string path = lockPathFor(documentPath);
    const std::string bytes = encode(self());
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (createNewFile(path, bytes)) {
            lock.path_ = path;
            lock.bytes_ = bytes;
            return lock;
        }
        // Taken: replace it when it is stale or the pupil said so, once.
        if (!fileStamp(path) || (!evenIfHeld && holder(documentPath)) || !removeFile(path)) {
            break;
        }
    }
    return lock;
}

void DocumentLock::release() {
    if (path_.empty()) {
        return;
    }
    try {
        if (readWholeFile(path_) == bytes_) {
            removeFile(path_);
        }
    } catch (const Error&) {
        // Gone already.
    }
    path_.clear();
    bytes_.clear();
}

DiskSnapshot DiskSnapshot::of(const std::string& path) {
    DiskSnapshot snapshot;
    snapshot.stamp_ = fileStamp(path);
    if (snapshot.stamp_) {
        if (const auto hash = hashOf(path)) {
            snapshot.hash_ = *hash;
        } else {
            snapshot.stamp_.reset();
        }
    }
    return snapshot;
}

bool DiskSnapshot::unchanged(const std::string& path) const {
    const auto now = fileStamp(path);
    if (!stamp_ || !now) {
        return true; // nothing seen to compare with, or nothing to overwrite
    }
    if (*now == *stamp_) {
        return true;
    }
    return now->size == stamp_->size && hashOf(path) == hash_;
}

} // namespace pelora
