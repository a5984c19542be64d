#include "core/editor/EditorModel.hpp"

#include "core/text/Gbk.hpp"

namespace pelora {

LineList EditorModel::getLineList() const {
    const std::string text = getPlainText();
    LineList lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t br = text.find("\r\n", start);
        if (br == std::string::npos) {
            lines.add(text.substr(start));
            break;
        }
        lines.add(text.substr(start, br - start));
        start = br + 2;
    }
    return lines;
}

LineColumn EditorModel::lineColumn(int pos) const {
    const std::string before = textRange(0, pos);
    LineColumn lc;
    std::size_t lineStart = 0;
    for (std::size_t br = before.find("\r\n"); br != std::string::npos; br = before.find("\r\n", br + 2)) {
        ++lc.line;
        lineStart = br + 2;
    }
    lc.column = static_cast<int>(before.size() - lineStart);
    return lc;
}

LineColumn EditorModel::selectionEndInCharacters() const {
    const int end = selection().end();
    LineColumn at = lineColumn(end);
    at.column = gbkCharacterCount(textRange(end - at.column, end));
    return at;
}

void EditorModel::replaceRanges(const std::vector<std::pair<int, int>>& ranges, std::string_view text) {
    // From the last to the first: the positions of the earlier ones hold.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        setSelection(range->first, range->second);
        insertAtCaret(text);
    }
}

std::string EditorModel::selectedText() const {
    const Selection s = selection();
    return textRange(s.start(), s.end());
}

} // namespace pelora
