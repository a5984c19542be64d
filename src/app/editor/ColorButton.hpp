// The text colour button `ColorBtn` of the 格式 tool bar: a click applies
// the colour it shows; its drop-down offers a grid of colours, the
// system's colours, "默认颜色" and "其它颜色" (the colour chooser).
#pragma once

#include <QColor>
#include <QToolButton>
#include <functional>

namespace pelora {

class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    // Shows a colour without announcing it.
    void setColour(const QColor& colour);

    // As a choice in the drop-down: shows the colour and announces it.
    void pickColour(const QColor& colour);
    void pickDefaultColour();
    void pickOtherColour();

    // The colour chooser behind "其它颜色"; an invalid colour is a cancel.
    std::function<QColor(const QColor& initial)> chooseColour;

    QAction* defaultColourAction() const { return defaultAction_; }
    QAction* otherColourAction() const { return otherAction_; }

signals:
    // A colour was chosen (`ColorBtnChange`).
    void colourChanged(const QColor& colour);
    // "默认颜色" was chosen (`ColorBtnDefaultSelect`).
    void defaultColourSelected();

private:
    QWidget* makeGrid(const QList<QColor>& colours, int columns);
    void updateIcon();

    QColor colour_ = Qt::black;
    QAction* defaultAction_ = nullptr;
    QAction* otherAction_ = nullptr;
};

} // namespace pelora
