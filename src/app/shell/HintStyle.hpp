// The look and timing of hints: shown after 88 ms over a control, after
// 188 ms when moving on while one is up, for 10 s; pale yellow with a green
// arrow band, at most 368 pixels wide.
//
// The look is painted by the style itself rather than set by a style sheet:
// an application style sheet would put every control of every window under
// the style sheet engine, slower to build and show, for the sake of the hint
// window alone.
#pragma once

#include <QColor>
#include <QProxyStyle>

class QApplication;
class QWidget;

namespace pelora {

// A control's hint: its tool tip, shown for HintStyle::kShowMs, and its status
// bar text.
void setHint(QWidget* widget, const QString& hint);

class HintStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kWakeUpMs = 88;
    static constexpr int kMoveOnMs = 188;
    static constexpr int kShowMs = 10000;
    static constexpr int kMaxWidth = 368;
    // The arrow band along the left edge, the border round the rest and the
    // room between them and the text.
    static constexpr int kBandWidth = 8;
    static constexpr int kBorderWidth = 1;
    static constexpr int kPadding = 2;
    static inline const QColor kPaper{255, 255, 153};
    static inline const QColor kBand{153, 204, 0};
    static inline const QColor kBorder{128, 128, 128};
    static inline const QColor kInk{Qt::black};

    // `baseKey` names the style that draws everything else.
    explicit HintStyle(const QString& baseKey, int moveOnMs = kMoveOnMs);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    // A hint wider than the hint window wraps instead of being cut off.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Installs the style and the hint colours on the application; hints
    // move on after `moveOnMs` when the pointer goes from one control to
    // the next.
    static void installOn(QApplication& app, int moveOnMs = kMoveOnMs);

private:
    int moveOnMs_;
};

} // namespace pelora
