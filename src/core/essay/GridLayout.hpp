// An essay laid out on grid paper (方格稿纸): a pure function from the GBK
// text and the paper to pages of cells, by the rules of Chinese essay paper:
//
// - The title (the first paragraph, when the caller says there is one)
//   stands centred on the first row; a title longer than a row goes on over
//   the next rows, each row centred.
// - Every other paragraph starts on a new row with two empty cells. Lines
//   that hold only spaces are not written: a blank line just starts a new
//   paragraph. Spaces at the start and end of a paragraph are dropped.
// - One hanzi, one full-width mark or one other character per cell; two
//   ASCII letters or digits share a cell; a space inside a paragraph is an
//   empty cell, except at the start of a row, where it is dropped.
// - 避头: a closing mark (，。、；：？！”’）》 …) never starts a row: one
//   that would is kept in the last cell of the row before, together with
//   its character (GridCell::squeezed).
// - 避尾: an opening mark (“‘（《 …) never ends a row: it goes to the next
//   row with the character it opens, and the last cell stays empty.
// - 省略号 …… and 破折号 —— take two cells and are never split: when only
//   one cell is left they go to the next row and that cell stays empty.
// - Count marks every `markEvery` cells, counted from the first cell of the
//   first page on.
//
// Formatting (bold, colours, sizes) is not part of the text and so not of
// the paper.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelora {

struct GridPaper {
    int columns = 20; // cells per row
    int rows = 20;    // rows per page
    int cellsPerPage() const { return columns * rows; }
    bool operator==(const GridPaper&) const = default;
};

// The papers offered: 20×20, 20×25, 24×25 (columns × rows).
std::span<const GridPaper> gridPapers();
// The offered paper with these sizes, or 20×20.
GridPaper offeredGridPaper(int columns, int rows);

struct GridCell {
    std::string text;     // GBK: one character, two ASCII letters or digits, or nothing
    std::string squeezed; // closing marks kept in this cell instead of starting the next row
    bool empty() const { return text.empty() && squeezed.empty(); }
    // A half of a 破折号 (——) alone in its cell: the paper draws the two
    // halves as one line over both cells.
    bool isDashHalf() const;
    bool operator==(const GridCell&) const = default;
};

// The cell at which the count of cells reaches `count`.
struct GridCountMark {
    int row = 0;
    int column = 0;
    int count = 0;
    bool operator==(const GridCountMark&) const = default;
};

struct GridPage {
    std::vector<GridCell> cells; // row by row, rows × columns
    std::vector<GridCountMark> marks;
};

struct GridLayout {
    GridPaper paper;
    std::vector<GridPage> pages; // at least one, blank for an empty text
    int usedRows = 0;            // rows holding title or text, over all pages

    const GridCell& cell(int page, int row, int column) const;
};

struct GridOptions {
    bool firstParagraphIsTitle = true;
    int markEvery = 100;
};

GridLayout layOutOnGrid(std::string_view gbk, GridPaper paper, const GridOptions& options = {});

} // namespace pelora
