// The recently used documents: full paths, oldest first, at most 18.
//
// Paths are the file system's bytes and compare exactly (file names on
// Linux are case-sensitive). The list file holds one path per line, each
// followed by CR LF.
#pragma once

#include <string>
#include <vector>

namespace pelora {

class RecentList {
public:
    static constexpr int kMaxEntries = 18;

    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const std::string& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& entries() const { return entries_; }

    // Appends the path unless it is listed; past 18 entries the oldest goes.
    // Returns whether the list changed.
    bool add(const std::string& path);
    void remove(int index);

    // The entry chosen last, which shows a check mark; -1 for none.
    int checked() const { return checked_; }
    void setChecked(int index) { checked_ = index >= 0 && index < count() ? index : -1; }

    // "&1 " to "&9 ", then "&A ", "&B " and onward.
    static std::string captionPrefix(int index);

    // A missing file leaves the list empty; empty lines are skipped. A
    // damaged file (a NUL byte, or a line that is no absolute path) leaves
    // the list empty too and is moved aside to PATH.damaged, so the next
    // save() writes a fresh one; returns where it went, else "".
    std::string load(const std::string& path);
    // Writes nothing for an empty list, so the file of an earlier run stays.
    // Throws DocumentError when the file cannot be written.
    void save(const std::string& path) const;

private:
    std::vector<std::string> entries_;
    int checked_ = -1;
};

} // namespace pelora
