#include "core/base/LineList.hpp"

#include <stdexcept>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {

LineList LineList::fromText(std::string_view text) {
    LineList list;
    list.setText(text);
    return list;
}

const std::string& LineList::at(int index) const {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
    return lines_[static_cast<std::size_t>(index)];
}

int LineList::find(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (gbkEqualsIgnoreCase(lines_[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LineList::text() const {
    std::size_t size = 0;
    for (const std::string& line : lines_) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void LineList::setText(std::string_view text) {
    lines_.clear();
    forEachLine(text, [this](std::string_view line) { lines_.emplace_back(line); });
}

void LineList::loadFromFile(const std::string& path) {
    setText(readWholeFile(path));
}

void LineList::saveToFile(const std::string& path) const {
    const std::string bytes = text();
    File f = File::create(path);
    if (!f.valid() || !f.writeAll(bytes.data(), bytes.size()) || !f.close()) {
        throw Error(formatMessage(file_msg::kCannotOpen, path));
    }
}

} // namespace pelora
