// A label of the dream game: its plain text is drawn twice, first a copy one
// pixel further right and down in the shadow colour (white on a grey page,
// pale grey on a white one), then the text itself, which gives an embossed
// look. Both copies are laid out by one text document, so they always
// match; setting the text sets both. Text runs from the top, aligned left
// or right as the label's alignment says.
//
// When the label's text is selectable the selection is painted on the front
// copy, and Ctrl+C copies it as QLabel does.
#pragma once

#include <QColor>
#include <QLabel>
#include <QTextDocument>

namespace pelora {

class EmbossedLabel : public QLabel {
    Q_OBJECT
public:
    explicit EmbossedLabel(QWidget* parent = nullptr);
    explicit EmbossedLabel(const QString& text, QWidget* parent = nullptr);

    void setShadowColor(const QColor& color);
    const QColor& shadowColor() const { return shadow_; }

    // Lines `pixels` apart, or the font's own spacing (0, the default).
    // The CJK faces that stand in for 宋体 space their lines about 1.45 em
    // apart, far wider than the Song face the texts were fitted to.
    void setLineHeight(int pixels);
    int lineHeight() const { return lineHeight_; }

    bool hasHeightForWidth() const override { return wordWrap(); }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out for `width` pixels (no wrapping when negative).
    QTextDocument& layoutFor(int width) const;

    QColor shadow_ = Qt::white;
    int lineHeight_ = 0;
    mutable QTextDocument document_;
    mutable QString laidOut_;
    mutable int laidOutLineHeight_ = 0;
};

} // namespace pelora
