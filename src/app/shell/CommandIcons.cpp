#include "app/shell/CommandIcons.hpp"

#include "app/shell/Fonts.hpp"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <optional>

namespace pelora {
namespace {

void drawLines(QPainter& p, int size, DrawnIcon kind) {
    const int margin = size / 8;
    const int step = size / 5;
    const int full = size - 2 * margin;
    p.setPen(QPen(QColor(40, 40, 40), std::max(1, size / 12)));
    for (int i = 0; i < 4; ++i) {
        const int y = margin + step / 2 + i * step;
        const int width = (i % 2 == 0) ? full : full * 2 / 3;
        int x = margin;
        if (kind == DrawnIcon::AlignCenter) {
            x = (size - width) / 2;
        } else if (kind == DrawnIcon::AlignRight) {
            x = size - margin - width;
        } else if (kind == DrawnIcon::Bullets) {
            p.setBrush(QColor(40, 40, 40));
            const qreal dot = std::max(1.2, size / 13.0);
            p.drawEllipse(QPointF(margin + dot, y), dot, dot);
            x = margin + size / 4;
            p.drawLine(x, y, size - margin, y);
            continue;
        }
        p.drawLine(x, y, x + width, y);
    }
}

} // namespace

void drawLetters(QPainter& p, const QRectF& box, const QString& text, int pixelSize, qreal weight,
                 qreal slant, const QColor& ink) {
    QPainterPath path;
    path.addText(0, 0, songFont(pixelSize), text);
    QTransform shear;
    shear.shear(-slant, 0);
    path = shear.map(path);
    const QRectF ink_ = path.boundingRect();
    path.translate(box.center() - ink_.center());
    p.setPen(weight > 0 ? QPen(ink, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(ink);
    p.drawPath(path);
}

namespace {

void drawCommand(QPainter& p, int size, DrawnIcon kind, const QString& glyph, const QColor& colour) {
    const QColor black(20, 20, 20);
    const qreal bold = std::max(0.8, size / 20.0);
    switch (kind) {
    case DrawnIcon::Glyph: {
        QPainterPath square;
        square.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        p.fillPath(square, colour);
        drawLetters(p, QRectF(0, 0, size, size), glyph, glyph.size() > 1 ? size / 2 : size * 3 / 4, bold, 0,
                    Qt::white);
        break;
    }
    case DrawnIcon::Bold:
        drawLetters(p, QRectF(0, 0, size, size), QStringLiteral("B"), size * 3 / 4, bold * 1.5, 0, black);
        break;
    case DrawnIcon::Italic:
        drawLetters(p, QRectF(0, 0, size, size), QStringLiteral("I"), size * 3 / 4, 0, 0.25, black);
        break;
    case DrawnIcon::Underline: {
        drawLetters(p, QRectF(0, 0, size, size), QStringLiteral("U"), size * 5 / 8, 0, 0, black);
        const qreal y = size * 7.0 / 8;
        p.setPen(QPen(black, std::max(1, size / 12)));
        p.drawLine(QPointF(size * 0.2, y), QPointF(size * 0.8, y));
        break;
    }
    default:
        drawLines(p, size, kind);
        break;
    }
}

// Paints the icon when it is first shown, at the size the screen needs: a
// bar's 16 pixels are 32 on a screen scaled by 2, and a picture made for 16
// or 32 and scaled to another size would be blurred. Each size and mode is
// painted once.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(IconPainter paint) : paint_(std::move(paint)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) {
            return {};
        }
        const qint64 key = qint64(side) << 8 | int(mode);
        const auto found = painted_.constFind(key);
        if (found != painted_.constEnd()) {
            return *found;
        }
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            paint_(p, side);
        }
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        painted_.insert(key, pm);
        return pm;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}}; }
    QString key() const override { return QStringLiteral("pelora-painted"); }
    QIconEngine* clone() const override { return new PaintedIconEngine(paint_); }

private:
    IconPainter paint_;
    QHash<qint64, QPixmap> painted_;
};

// The desktop theme's icon, else the fallback, looked up when the icon is
// first needed: each lookup walks the theme's folders, and most items wait
// in menus that may never open.
class ThemeFirstIconEngine : public QIconEngine {
public:
    ThemeFirstIconEngine(const QString& themeName, const QIcon& fallback)
        : themeName_(themeName), fallback_(fallback) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    // `size` is in device pixels already; the caller sets the ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ThemeFirstIconEngine"); }
    QIconEngine* clone() const override { return new ThemeFirstIconEngine(*this); }

private:
    ThemeFirstIconEngine(const ThemeFirstIconEngine&) = default;

    const QIcon& icon() {
        if (!resolved_) {
            // Without a desktop theme Qt names hicolor, the base of every
            // theme, which holds programs' icons and none for commands:
            // asking it walks all its folders for nothing.
            const QString desktopTheme = QIcon::themeName();
            QIcon theme;
            if (!desktopTheme.isEmpty() && desktopTheme != QLatin1String("hicolor")) {
                theme = QIcon::fromTheme(themeName_);
            }
            resolved_ = theme.isNull() || theme.availableSizes().isEmpty() ? fallback_ : theme;
        }
        return *resolved_;
    }

    QString themeName_;
    QIcon fallback_;
    std::optional<QIcon> resolved_;
};

} // namespace

QIcon paintedIcon(IconPainter paint) {
    return QIcon(new PaintedIconEngine(std::move(paint)));
}

QIcon commandIcon(const QString& themeName, DrawnIcon drawn, const QString& glyph, const QColor& colour) {
    QIcon own = paintedIcon(
        [drawn, glyph, colour](QPainter& p, int size) { drawCommand(p, size, drawn, glyph, colour); });
    return themeName.isEmpty() ? own : QIcon(new ThemeFirstIconEngine(themeName, own));
}

} // namespace pelora
