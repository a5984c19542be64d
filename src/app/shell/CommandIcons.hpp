// Icons of the commands: the desktop theme's icon where the theme has one,
// else a small picture drawn here, so the bars look complete on a desktop
// without an icon theme.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QPainter;

namespace pelora {

enum class DrawnIcon {
    Glyph,       // the glyph text in a rounded square
    Bold,        // B
    Italic,      // I
    Underline,   // U
    AlignLeft,   // lines flush left
    AlignCenter, // centred lines
    AlignRight,  // lines flush right
    Bullets,     // dots before lines
};

// Paints an icon on a transparent square `size` device pixels wide.
using IconPainter = std::function<void(QPainter& painter, int size)>;

// An icon painted when it is shown, at the size the screen needs, so that
// it stays sharp on a scaled screen (QT_SCALE_FACTOR=2, say).
QIcon paintedIcon(IconPainter paint);

// The theme's `themeName` icon, or the drawn one. `glyph` is the text of a
// Glyph icon (one or two characters); `colour` its square's colour.
QIcon commandIcon(const QString& themeName, DrawnIcon drawn, const QString& glyph = {},
                  const QColor& colour = QColor(70, 110, 170));

// Draws `text` from the outlines of the program's Song face, which the
// windows have loaded already: weight and slant come from the pen and a
// shear, not from a bold or italic face (each one more font file to open
// at start). The letters' ink is centred in `box`.
void drawLetters(QPainter& p, const QRectF& box, const QString& text, int pixelSize, qreal weight,
                 qreal slant, const QColor& ink);

} // namespace pelora
