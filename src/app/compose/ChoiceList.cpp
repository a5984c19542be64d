#include "app/compose/ChoiceList.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/shell/ListDelegates.hpp"

namespace pelora {

ChoiceList::ChoiceList(const QString& objectName, QWidget* parent) : QListWidget(parent) {
    setObjectName(objectName);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowDelegate(kRowHeight, this));
    setDragEnabled(false);
}

int ChoiceList::selectedRow() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void ChoiceList::selectRow(int row) {
    if (row >= 0 && row < count()) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // takeItem leaves a neighbour current and selected: clear both.
    setCurrentRow(-1, QItemSelectionModel::Clear);
    clearSelection();
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            emit rowChosen(index.row());
        }
    }
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        event->accept();
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && currentRow() != before) {
        emit rowChosen(after);
    }
}

} // namespace pelora
