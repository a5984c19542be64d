#include "app/editor/ColorButton.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>
#include <algorithm>

#include "app/shell/CommandIcons.hpp"

namespace pelora {
namespace {

// Five rows of eight, from the usual colours of a word processor.
const QList<QColor> kGrid = {
    QColor(0, 0, 0),       QColor(153, 51, 0),    QColor(51, 51, 0),     QColor(0, 51, 0),
    QColor(0, 51, 102),    QColor(0, 0, 128),     QColor(51, 51, 153),   QColor(51, 51, 51),
    QColor(128, 0, 0),     QColor(255, 102, 0),   QColor(128, 128, 0),   QColor(0, 128, 0),
    QColor(0, 128, 128),   QColor(0, 0, 255),     QColor(102, 102, 153), QColor(128, 128, 128),
    QColor(255, 0, 0),     QColor(255, 153, 0),   QColor(153, 204, 0),   QColor(51, 153, 102),
    QColor(51, 204, 204),  QColor(51, 102, 255),  QColor(128, 0, 128),   QColor(153, 153, 153),
    QColor(255, 0, 255),   QColor(255, 204, 0),   QColor(255, 255, 0),   QColor(0, 255, 0),
    QColor(0, 255, 255),   QColor(0, 204, 255),   QColor(153, 51, 102),  QColor(192, 192, 192),
    QColor(255, 153, 204), QColor(255, 204, 153), QColor(255, 255, 153), QColor(204, 255, 204),
    QColor(204, 255, 255), QColor(153, 204, 255), QColor(204, 153, 255), QColor(255, 255, 255),
};

QList<QColor> systemColours() {
    const QPalette p = QApplication::palette();
    QList<QColor> out;
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Window, QPalette::Highlight, QPalette::HighlightedText,
          QPalette::Button, QPalette::ButtonText, QPalette::Link, QPalette::ToolTipBase}) {
        out << p.color(QPalette::Active, role);
    }
    return out;
}

// A square of the colour in a grey frame.
QIcon swatch(const QColor& c) {
    return paintedIcon([c](QPainter& p, int size) {
        const int frame = std::max(1, size / 16);
        p.fillRect(0, 0, size, size, Qt::gray);
        p.fillRect(frame, frame, size - 2 * frame, size - 2 * frame, c);
    });
}

} // namespace

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("ColorBtn"));
    setPopupMode(QToolButton::MenuButtonPopup);
    chooseColour = [this](const QColor& initial) { return QColorDialog::getColor(initial, window()); };

    auto* menu = new QMenu(this);
    defaultAction_ = menu->addAction(QStringLiteral("默认颜色"));
    defaultAction_->setIcon(swatch(Qt::black));
    connect(defaultAction_, &QAction::triggered, this, &ColorButton::pickDefaultColour);
    menu->addSeparator();
    auto* grid = new QWidgetAction(menu);
    grid->setDefaultWidget(makeGrid(kGrid, 8));
    menu->addAction(grid);
    menu->addSeparator();
    auto* system = new QWidgetAction(menu);
    system->setDefaultWidget(makeGrid(systemColours(), 8));
    menu->addAction(system);
    menu->addSeparator();
    otherAction_ = menu->addAction(QStringLiteral("其它颜色"));
    connect(otherAction_, &QAction::triggered, this, &ColorButton::pickOtherColour);
    setMenu(menu);

    connect(this, &QToolButton::clicked, this, [this] { emit colourChanged(colour_); });
    updateIcon();
}

QWidget* ColorButton::makeGrid(const QList<QColor>& colours, int columns) {
    auto* holder = new QWidget;
    auto* layout = new QGridLayout(holder);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 2, 4, 2);
    for (int i = 0; i < colours.size(); ++i) {
        auto* b = new QToolButton(holder);
        b->setAutoRaise(true);
        b->setIcon(swatch(colours[i]));
        b->setToolTip(colours[i].name());
        const QColor c = colours[i];
        connect(b, &QToolButton::clicked, this, [this, c] {
            if (menu() != nullptr) {
                menu()->close();
            }
            pickColour(c);
        });
        layout->addWidget(b, i / columns, i % columns);
    }
    return holder;
}

void ColorButton::setColour(const QColor& colour) {
    colour_ = colour;
    updateIcon();
}

void ColorButton::pickColour(const QColor& colour) {
    setColour(colour);
    emit colourChanged(colour);
}

void ColorButton::pickDefaultColour() {
    setColour(Qt::black);
    emit defaultColourSelected();
}

void ColorButton::pickOtherColour() {
    const QColor c = chooseColour ? chooseColour(colour_) : QColor();
    if (c.isValid()) {
        pickColour(c);
    }
}

void ColorButton::updateIcon() {
    // A letter over a bar of the colour, drawn on a grid of 16.
    setIcon(
        paintedIcon([text = palette().color(QPalette::ButtonText), colour = colour_](QPainter& p, int size) {
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / 16.0, size / 16.0);
            drawLetters(p, QRectF(0, 1, 16, 10), QStringLiteral("A"), 11, 0.9, 0, text);
            p.fillRect(QRect(1, 12, 14, 4), colour);
        }));
}

} // namespace pelora
