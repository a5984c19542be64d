// Draws an essay laid out on grid paper onto pages: the cells in green or
// red ink with a gap between the rows, the count marks under the cells
// where the count reaches 100, 200 …, the size of the sheet at its foot
// ("20×20=400") and the page number. The essay's characters are drawn in
// black, one per cell; closing marks kept in a row's last cell share it
// with their character.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <string>

#include "core/essay/GridLayout.hpp"

class QPagedPaintDevice;
class QPainter;

namespace pelora {

enum class GridInk { Green = 1, Red = 2 };

// Where the grid stands on a page, in the device's pixels, from the top
// left of the page's printable area.
struct GridGeometry {
    double left = 0;  // of column 0
    double top = 0;   // of row 0
    double cell = 0;  // side of a square cell
    double pitch = 0; // from one row's top to the next one's: the cell and the gap
    double footTop = 0;

    QRectF cellRect(int row, int column) const {
        return {left + column * cell, top + row * pitch, cell, cell};
    }
};

class GridPaperPainter {
public:
    // The grid of `paper` on a printable area of this size.
    static GridGeometry geometry(GridPaper paper, QSizeF area);
    static QColor inkColour(GridInk ink);
    // "20×20=400".
    static QString sheetText(GridPaper paper);

    // A4 upright with margins of 15 mm, as the grid is meant to stand.
    static void setUpPage(QPagedPaintDevice& device);
    // Draws every page of `layout`, starting a new page for each after the
    // first. False when the device cannot be painted on.
    static bool paint(const GridLayout& layout, GridInk ink, QPagedPaintDevice& device);
    // The PDF of `layout`, titled `title`, written through a temporary file
    // and a rename. Throws pelora::Error when it cannot be written.
    static void exportPdf(const GridLayout& layout, GridInk ink, const QString& title,
                          const std::string& path);
    // Page `page` of `layout` on a painter whose area has this size (a
    // printer's page, an image).
    static void paintPage(QPainter& painter, const GridLayout& layout, int page, GridInk ink, QSizeF area);
};

} // namespace pelora
