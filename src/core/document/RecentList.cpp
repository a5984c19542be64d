#include "core/document/RecentList.hpp"

#include <algorithm>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/base/LineList.hpp"
#include "core/document/DocumentFile.hpp"

namespace pelora {

bool RecentList::add(const std::string& path) {
    if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end()) {
        return false;
    }
    entries_.push_back(path);
    while (count() > kMaxEntries) {
        remove(0);
    }
    return true;
}

void RecentList::remove(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    entries_.erase(entries_.begin() + index);
    if (checked_ == index) {
        checked_ = -1;
    } else if (checked_ > index) {
        --checked_;
    }
}

std::string RecentList::captionPrefix(int index) {
    const char key = index < 9 ? static_cast<char>('1' + index) : static_cast<char>('A' + (index - 9));
    return std::string("&") + key + " ";
}

std::string RecentList::load(const std::string& path) {
    entries_.clear();
    checked_ = -1;
    if (!DocumentFile::exists(path)) {
        return {};
    }
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const Error&) {
        return {};
    }
    const LineList lines = LineList::fromText(bytes);
    const bool damaged = bytes.find('\0') != std::string::npos ||
                         std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                             return !line.empty() && line.front() != '/';
                         });
    if (damaged) {
        return keepDamagedCopy(path);
    }
    for (const std::string& line : lines) {
        add(line);
    }
    return {};
}

void RecentList::save(const std::string& path) const {
    if (entries_.empty()) {
        return;
    }
    DocumentFile::write(path, LineList(entries_).text());
}

} // namespace pelora
