#include "app/editor/FontNameBox.hpp"

#include <QFontDatabase>
#include <QSignalBlocker>

namespace pelora {

FontNameBox::FontNameBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
}

void FontNameBox::showName(const QString& name) {
    const int index = filled_ ? findText(name) : -1;
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        setEditText(name);
    }
}

void FontNameBox::fill() {
    if (filled_) {
        return;
    }
    filled_ = true;
    const QString shown = currentText();
    const QSignalBlocker quiet(this);
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) {
            continue;
        }
        addItem(family);
        setItemData(count() - 1, QFont(family), Qt::FontRole);
    }
    showName(shown);
}

void FontNameBox::showPopup() {
    fill();
    QComboBox::showPopup();
}

void FontNameBox::focusInEvent(QFocusEvent* event) {
    fill();
    QComboBox::focusInEvent(event);
}

void FontNameBox::wheelEvent(QWheelEvent* event) {
    fill();
    QComboBox::wheelEvent(event);
}

} // namespace pelora
