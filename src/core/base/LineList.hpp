// An ordered list of GBK text lines, and the holder `VyJS` that windows
// carry (a fixed list such as the theme lists, or one filled at run time).
//
// Splitting a text into lines: a line runs to the next CR, LF or NUL byte;
// then one CR is skipped if present and after it one LF, so CR LF, a lone LF
// and a lone CR each end one line. A NUL byte ends the whole text. A line
// break at the very end adds no empty last line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelora {

// Calls `visit(line)` with a view of each line of `text`, split as above,
// without copying them.
template <class Visit> void forEachLine(std::string_view text, Visit&& visit) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t start = i;
        while (i < n && text[i] != '\r' && text[i] != '\n' && text[i] != '\0') {
            ++i;
        }
        visit(text.substr(start, i - start));
        if (i < n && text[i] == '\0') {
            return;
        }
        if (i < n && text[i] == '\r') {
            ++i;
        }
        if (i < n && text[i] == '\n') {
            ++i;
        }
    }
}

class LineList {
public:
    LineList() = default;
    LineList(std::initializer_list<std::string> lines) : lines_(lines) {}
    explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    static LineList fromText(std::string_view text);

    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    // Throws std::out_of_range for an index outside 0 to count - 1.
    const std::string& at(int index) const;
    const std::string& operator[](int index) const { return at(index); }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void clear() { lines_.clear(); }
    // First line equal to `text` when letter case is ignored, or -1.
    int find(std::string_view text) const;

    // Every line followed by CR LF.
    std::string text() const;
    void setText(std::string_view text);

    // Throws pelora::Error with "不能打开文件(%s)" when the file cannot be
    // read or written.
    void loadFromFile(const std::string& path);
    void saveToFile(const std::string& path) const;

    const std::vector<std::string>& lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    bool operator==(const LineList&) const = default;

private:
    std::vector<std::string> lines_;
};

// The holder of one line list.
class VyJS {
public:
    VyJS() = default;
    explicit VyJS(LineList lines) : lines_(std::move(lines)) {}

    LineList& lines() { return lines_; }
    const LineList& lines() const { return lines_; }
    // Copies the lines; the owned list stays the same object.
    void setLines(const LineList& lines) {
        if (&lines != &lines_) {
            lines_ = lines;
        }
    }

private:
    LineList lines_;
};

} // namespace pelora
