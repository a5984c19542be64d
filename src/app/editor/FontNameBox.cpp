#include "app/editor/FontNameBox.hpp"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QSignalBlocker>

namespace pelora {

FontNameBox::FontNameBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The box is narrow on its bar; the open list shows whole names.
    view()->setMinimumWidth(240);
}

void FontNameBox::showName(const QString& name) {
    const int index = filled_ ? findText(name) : -1;
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        // No entry is current, so that Enter keeps the name instead of
        // putting an entry's name back.
        setCurrentIndex(-1);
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
        // A symbol font would draw its own name as symbols.
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::SimplifiedChinese)) {
            setItemData(count() - 1, QFont(family), Qt::FontRole);
        }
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
