#include "core/essay/GridLayout.hpp"

#include <algorithm>
#include <array>

#include "core/essay/GbkChars.hpp"

namespace pelora {
namespace {

constexpr GridPaper kPapers[] = {{20, 20}, {20, 25}, {24, 25}};
constexpr int kParagraphIndent = 2;

// 避头: marks that never start a row.
constexpr std::array<std::string_view, 30> kClosingMarks = {
    "\xA3\xAC", "\xA1\xA3", "\xA1\xA2", "\xA3\xBB", "\xA3\xBA", "\xA3\xBF", // ，。、；：？
    "\xA3\xA1", "\xA1\xB1", "\xA1\xAF", "\xA3\xA9", "\xA1\xB7", "\xA1\xB9", // ！”’）》」
    "\xA1\xBB", "\xA1\xBF", "\xA1\xB3", "\xA1\xB5", "\xA1\xBD", "\xA3\xAE", // 』】〕〉〗．
    "\xA1\xA4", "\xA1\xA9", "\xA3\xDD", "\xA3\xFD",                         // ·々］｝
    ",",        ".",        ";",        ":",        "?",        "!",        ")", "]"};
// 避尾: marks that never end a row.
constexpr std::array<std::string_view, 15> kOpeningMarks = {
    "\xA1\xB0", "\xA1\xAE", "\xA3\xA8", "\xA1\xB6", "\xA1\xB8", "\xA1\xBA", // “‘（《「『
    "\xA1\xBE", "\xA1\xB2", "\xA1\xB4", "\xA1\xBC", "\xA3\xDB", "\xA3\xFB", // 【〔〈〖［｛
    "(",        "[",        "{"};
// Halves of the two-cell marks: …, — and ―.
constexpr std::array<std::string_view, 3> kPairHalves = {"\xA1\xAD", "\xA1\xAA", "\xA8\x44"};

template <std::size_t N> bool isOneOf(std::string_view ch, const std::array<std::string_view, N>& set) {
    return std::find(set.begin(), set.end(), ch) != set.end();
}

// Cells that stay together on one row: opening marks, then one or two cells
// (a character, a letter pair, a two-cell mark), then the closing marks,
// which may be squeezed into the last cell.
struct Cluster {
    std::vector<std::string> cells;
    std::vector<std::string> closings;
    bool space = false; // one empty cell, dropped at the start of a row
};

bool isSpace(const GbkChar& ch) {
    return ch.kind == CharKind::Space;
}

std::string_view trimSpaces(std::string_view line) {
    std::size_t pos = 0;
    std::size_t end = 0; // after the last character that is not a space
    while (pos < line.size()) {
        const GbkChar ch = gbkCharAt(line, pos);
        pos += ch.size;
        if (!isSpace(ch) && ch.kind != CharKind::Control) {
            end = pos;
        }
    }
    line = line.substr(0, end);
    pos = 0;
    while (pos < line.size()) {
        const GbkChar ch = gbkCharAt(line, pos);
        if (!isSpace(ch) && ch.kind != CharKind::Control) {
            break;
        }
        pos += ch.size;
    }
    return line.substr(pos);
}

std::vector<Cluster> clustersOf(std::string_view line) {
    std::vector<Cluster> clusters;
    std::vector<std::string> openings;
    auto addBase = [&](std::vector<std::string> cells, bool space) {
        Cluster cluster;
        cluster.cells = std::move(openings);
        openings.clear();
        cluster.space = space && cluster.cells.empty();
        cluster.cells.insert(cluster.cells.end(), cells.begin(), cells.end());
        clusters.push_back(std::move(cluster));
    };
    std::size_t pos = 0;
    while (pos < line.size()) {
        const GbkChar ch = gbkCharAt(line, pos);
        const std::string_view bytes = line.substr(pos, ch.size);
        pos += ch.size;
        switch (ch.kind) {
        case CharKind::Control:
        case CharKind::LineBreak:
            break;
        case CharKind::Space:
            addBase({std::string()}, true);
            break;
        case CharKind::Letter:
            // Two ASCII letters or digits share a cell.
            if (pos < line.size() && gbkCharAt(line, pos).kind == CharKind::Letter) {
                addBase({std::string(line.substr(pos - 1, 2))}, false);
                ++pos;
            } else {
                addBase({std::string(bytes)}, false);
            }
            break;
        case CharKind::Mark:
            if (isOneOf(bytes, kPairHalves) && line.substr(pos, ch.size) == bytes) {
                addBase({std::string(bytes), std::string(bytes)}, false);
                pos += ch.size;
            } else if (isOneOf(bytes, kClosingMarks) && !clusters.empty() && openings.empty()) {
                clusters.back().closings.emplace_back(bytes);
            } else if (isOneOf(bytes, kOpeningMarks)) {
                openings.emplace_back(bytes);
            } else {
                addBase({std::string(bytes)}, false);
            }
            break;
        default:
            addBase({std::string(bytes)}, false);
            break;
        }
    }
    if (!openings.empty()) {
        addBase({}, false);
    }
    return clusters;
}

class RowWriter {
public:
    explicit RowWriter(int columns) : columns_(columns) {}

    void startParagraph(int indent) {
        rows_.emplace_back(static_cast<std::size_t>(columns_));
        column_ = std::min(indent, columns_ - 1);
    }

    void place(const Cluster& cluster) {
        const int width = static_cast<int>(cluster.cells.size());
        if (column_ + width > columns_ && column_ > 0) {
            newRow(); // 避尾 and the two-cell marks: the rest of the row stays empty
        }
        if (cluster.space && column_ == 0) {
            return;
        }
        for (const std::string& text : cluster.cells) {
            if (column_ == columns_) {
                newRow(); // only a cluster longer than a whole row is split
            }
            cell(column_++).text = text;
        }
        for (const std::string& mark : cluster.closings) {
            if (column_ < columns_) {
                cell(column_++).text = mark;
            } else {
                cell(columns_ - 1).squeezed += mark; // 避头
            }
        }
    }

    // Centres the content of the rows from `first` on, row by row.
    void centreRowsFrom(std::size_t first) {
        for (std::size_t r = first; r < rows_.size(); ++r) {
            std::vector<GridCell>& row = rows_[r];
            int used = columns_;
            while (used > 0 && row[static_cast<std::size_t>(used - 1)].empty()) {
                --used;
            }
            const int shift = (columns_ - used) / 2;
            std::rotate(row.rbegin(), row.rbegin() + shift, row.rend());
        }
    }

    std::size_t rowCount() const { return rows_.size(); }
    std::vector<std::vector<GridCell>>& rows() { return rows_; }

private:
    void newRow() {
        rows_.emplace_back(static_cast<std::size_t>(columns_));
        column_ = 0;
    }
    GridCell& cell(int column) { return rows_.back()[static_cast<std::size_t>(column)]; }

    int columns_;
    int column_ = 0;
    std::vector<std::vector<GridCell>> rows_;
};

// The lines of the text, CR LF, CR and LF each ending one.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::span<const GridPaper> gridPapers() {
    return kPapers;
}

GridPaper offeredGridPaper(int columns, int rows) {
    for (const GridPaper& paper : kPapers) {
        if (paper.columns == columns && paper.rows == rows) {
            return paper;
        }
    }
    return kPapers[0];
}

bool GridCell::isDashHalf() const {
    return squeezed.empty() && (text == kPairHalves[1] || text == kPairHalves[2]);
}

const GridCell& GridLayout::cell(int page, int row, int column) const {
    return pages.at(static_cast<std::size_t>(page))
        .cells.at(static_cast<std::size_t>(row * paper.columns + column));
}

GridLayout layOutOnGrid(std::string_view text, GridPaper paper, const GridOptions& options) {
    paper.columns = std::max(paper.columns, 1);
    paper.rows = std::max(paper.rows, 1);
    RowWriter writer(paper.columns);
    bool titleDone = !options.firstParagraphIsTitle;
    for (std::string_view line : linesOf(text)) {
        line = trimSpaces(line);
        if (line.empty()) {
            continue; // a blank line only separates paragraphs
        }
        const std::size_t first = writer.rowCount();
        writer.startParagraph(titleDone ? kParagraphIndent : 0);
        for (const Cluster& cluster : clustersOf(line)) {
            writer.place(cluster);
        }
        if (!titleDone) {
            writer.centreRowsFrom(first);
            titleDone = true;
        }
    }

    GridLayout layout;
    layout.paper = paper;
    layout.usedRows = static_cast<int>(writer.rowCount());
    const int pageCount = std::max(1, (layout.usedRows + paper.rows - 1) / paper.rows);
    const int perPage = paper.cellsPerPage();
    std::vector<std::vector<GridCell>>& rows = writer.rows();
    for (int p = 0; p < pageCount; ++p) {
        GridPage page;
        page.cells.resize(static_cast<std::size_t>(perPage));
        for (int r = 0; r < paper.rows; ++r) {
            const std::size_t source = static_cast<std::size_t>(p * paper.rows + r);
            if (source < rows.size()) {
                std::move(rows[source].begin(), rows[source].end(),
                          page.cells.begin() + static_cast<std::ptrdiff_t>(r * paper.columns));
            }
        }
        if (options.markEvery > 0) {
            const int before = p * perPage;
            for (int count = (before / options.markEvery + 1) * options.markEvery; count <= before + perPage;
                 count += options.markEvery) {
                const int index = count - before - 1;
                page.marks.push_back({index / paper.columns, index % paper.columns, count});
            }
        }
        layout.pages.push_back(std::move(page));
    }
    return layout;
}

} // namespace pelora
