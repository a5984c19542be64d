#include "app/essay/GridPaperPainter.hpp"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>

#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "core/base/Files.hpp"

namespace pelora {
namespace {

constexpr double kMarginMillimetres = 15;
// The gap between rows is at least this part of a cell.
constexpr double kLeastGap = 0.3;
// Parts of the page's height: above the grid, and the foot below it.
constexpr double kHeadPart = 0.01;
constexpr double kFootPart = 0.05;
// The essay's characters: the black of a pen.
const QColor kTextColour(0x1a, 0x1a, 0x1a);

int pixels(double size) {
    return std::max(1, static_cast<int>(size));
}

// Letters and figures (the count marks, the foot, a cell of two letters or
// digits) in a Latin face first: the CJK face's figures do not come back
// out of a PDF as text.
QFont figureFont(double size) {
    QFont font = songFont(pixels(size));
    font.setFamilies(QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")} +
                     font.families());
    return font;
}

// The glyphs of one face on a page, drawn as one run: a page holds
// hundreds of single characters, and one run costs far less than as many
// calls of drawText.
class GlyphBatch {
public:
    explicit GlyphBatch(const QFont& font) : font_(QRawFont::fromFont(font)) {}

    // Adds `text` centred in `rect`; false when the face lacks one of its
    // characters (the caller then draws it with the fallback faces).
    bool add(const QRectF& rect, const QString& text) {
        const QList<quint32> indexes = font_.glyphIndexesForString(text);
        if (!font_.isValid() || indexes.isEmpty() || indexes.contains(0u)) {
            return false;
        }
        const QList<QPointF> advances = font_.advancesForGlyphIndexes(indexes);
        double width = 0;
        for (const QPointF& advance : advances) {
            width += advance.x();
        }
        QPointF pen(rect.center().x() - width / 2,
                    rect.center().y() + (font_.ascent() - font_.descent()) / 2);
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            glyphs_.append(indexes[i]);
            positions_.append(pen);
            pen.rx() += advances[i].x();
        }
        return true;
    }

    void draw(QPainter& painter) {
        if (glyphs_.isEmpty()) {
            return;
        }
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs_.clear();
        positions_.clear();
    }

private:
    QRawFont font_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

// Draws the essay's characters into cells of one size, with the fonts made
// once for all pages.
class CellPainter {
public:
    CellPainter(QPainter& painter, double cell)
        : painter_(painter), cell_(cell), hanzi_(songFont(pixels(cell * 0.7))),
          figures_(figureFont(cell * 0.5)), small_(songFont(pixels(cell * 0.55))), hanziGlyphs_(hanzi_),
          figureGlyphs_(figures_) {}

    void add(const QRectF& rect, const GridCell& cell) {
        const QString text = fromGbk(cell.text);
        if (!cell.squeezed.empty()) {
            drawSqueezed(rect, text, fromGbk(cell.squeezed));
        } else if (static_cast<unsigned char>(cell.text[0]) < 0x80) {
            // One or two letters or digits, smaller.
            if (!figureGlyphs_.add(rect, text)) {
                drawCentred(figures_, rect, text);
            }
        } else if (!hanziGlyphs_.add(rect, text)) {
            drawCentred(hanzi_, rect, text);
        }
    }

    // Draws what was added.
    void finish() {
        hanziGlyphs_.draw(painter_);
        figureGlyphs_.draw(painter_);
    }

private:
    void drawCentred(const QFont& font, const QRectF& rect, const QString& text) {
        painter_.setFont(font);
        painter_.drawText(rect, Qt::AlignCenter, text);
    }

    // A closing mark kept in the row's last cell: the character smaller in
    // the upper left, the marks in the lower right, placed by the bounds of
    // their ink (a comma's lies low, a quote's high in its square), clear of
    // the cell's right border, which the next row's first cell does not
    // share.
    void drawSqueezed(const QRectF& rect, const QString& text, const QString& marks) {
        drawCentred(small_, QRectF(rect.left(), rect.top(), cell_ * 0.62, cell_ * 0.8), text);
        const QRectF box(rect.left() + cell_ * 0.62, rect.top() + cell_ * 0.45, cell_ * 0.26, cell_ * 0.45);
        QFont markFont = songFont(pixels(cell_ * 0.45));
        QRectF ink = QFontMetricsF(markFont, painter_.device()).tightBoundingRect(marks);
        if (ink.width() > box.width() || ink.height() > box.height()) {
            const double shrink = std::min(box.width() / ink.width(), box.height() / ink.height());
            markFont = songFont(pixels(cell_ * 0.45 * shrink));
            ink = QFontMetricsF(markFont, painter_.device()).tightBoundingRect(marks);
        }
        painter_.setFont(markFont);
        painter_.drawText(QPointF(box.center().x() - ink.center().x(), box.center().y() - ink.center().y()),
                          marks);
    }

    QPainter& painter_;
    double cell_;
    QFont hanzi_;
    QFont figures_;
    QFont small_;
    GlyphBatch hanziGlyphs_;
    GlyphBatch figureGlyphs_;
};

} // namespace

GridGeometry GridPaperPainter::geometry(GridPaper paper, QSizeF area) {
    GridGeometry g;
    const double foot = area.height() * kFootPart;
    const double room = area.height() * (1 - kHeadPart - kFootPart);
    const double widest = area.width() * 0.96 / paper.columns;
    const double highest = room / (paper.rows * (1 + kLeastGap));
    g.cell = std::min(widest, highest);
    g.pitch = widest <= highest ? room / paper.rows : g.cell * (1 + kLeastGap);
    g.left = (area.width() - paper.columns * g.cell) / 2;
    g.top = area.height() * kHeadPart + (room - paper.rows * g.pitch) / 2;
    g.footTop = area.height() - foot;
    return g;
}

QColor GridPaperPainter::inkColour(GridInk ink) {
    return ink == GridInk::Red ? QColor(0xc8, 0x32, 0x3c) : QColor(0x2e, 0x8b, 0x57);
}

QString GridPaperPainter::sheetText(GridPaper paper) {
    return QStringLiteral("%1×%2=%3").arg(paper.columns).arg(paper.rows).arg(paper.cellsPerPage());
}

void GridPaperPainter::setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                    QPageLayout::Millimeter));
}

bool GridPaperPainter::paint(const GridLayout& layout, GridInk ink, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF area(device.width(), device.height());
    for (int page = 0; page < static_cast<int>(layout.pages.size()); ++page) {
        if (page > 0) {
            device.newPage();
        }
        paintPage(painter, layout, page, ink, area);
    }
    painter.end();
    return true;
}

void GridPaperPainter::paintPage(QPainter& painter, const GridLayout& layout, int page, GridInk ink,
                                 QSizeF area) {
    const GridPaper paper = layout.paper;
    const GridGeometry g = geometry(paper, area);
    const double gap = g.pitch - g.cell;
    const double width = paper.columns * g.cell;
    const QColor colour = inkColour(ink);

    // The frame round the grid, then each row: a band of cells.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, g.cell * 0.05));
    painter.drawRect(QRectF(g.left - gap / 2, g.top - gap / 2, width + gap, paper.rows * g.pitch));
    QList<QLineF> lines;
    lines.reserve(paper.rows * (paper.columns + 3));
    for (int r = 0; r < paper.rows; ++r) {
        const double top = g.top + r * g.pitch;
        lines.append(QLineF(g.left, top, g.left + width, top));
        lines.append(QLineF(g.left, top + g.cell, g.left + width, top + g.cell));
        for (int c = 0; c <= paper.columns; ++c) {
            lines.append(QLineF(g.left + c * g.cell, top, g.left + c * g.cell, top + g.cell));
        }
    }
    painter.setPen(QPen(colour, g.cell * 0.025));
    painter.drawLines(lines);

    // The count marks, small, under their cells.
    painter.setFont(figureFont(gap * 0.6));
    for (const GridCountMark& mark : layout.pages[static_cast<std::size_t>(page)].marks) {
        const QRectF cell = g.cellRect(mark.row, mark.column);
        painter.drawText(QRectF(cell.right() - g.cell * 3, cell.bottom(), g.cell * 3, gap * 0.7),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(mark.count));
    }

    // The foot: the size of the sheet, the page number.
    const QRectF foot(g.left, g.footTop, width, area.height() - g.footTop);
    painter.setFont(figureFont(foot.height() * 0.3));
    painter.drawText(foot, Qt::AlignCenter, sheetText(paper));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第%1页").arg(page + 1));

    painter.setPen(kTextColour);
    CellPainter cells(painter, g.cell);
    QList<QLineF> dashes;
    for (int r = 0; r < paper.rows; ++r) {
        for (int c = 0; c < paper.columns; ++c) {
            const GridCell& cell = layout.cell(page, r, c);
            if (cell.empty()) {
                continue;
            }
            // A 破折号 is one line over its cells, across the line between
            // them, as it is written by hand on essay paper.
            int last = c;
            while (cell.isDashHalf() && last + 1 < paper.columns &&
                   layout.cell(page, r, last + 1).isDashHalf()) {
                ++last;
            }
            if (last > c) {
                const QRectF first = g.cellRect(r, c);
                const QRectF end = g.cellRect(r, last);
                dashes.append(QLineF(first.left() + g.cell * 0.1, first.center().y(),
                                     end.right() - g.cell * 0.1, end.center().y()));
                c = last;
                continue;
            }
            cells.add(g.cellRect(r, c), cell);
        }
    }
    cells.finish();
    painter.setPen(QPen(kTextColour, g.cell * 0.05, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(dashes);
}

void GridPaperPainter::exportPdf(const GridLayout& layout, GridInk ink, const QString& title,
                                 const std::string& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("佩罗拉作文助手"));
        setUpPage(writer);
        paint(layout, ink, writer);
    }
    writeFileAtomically(path, buffer.data().toStdString());
}

} // namespace pelora
