// List rows of one fixed height, whatever the font asks for; over a row
// without a hint of its own, the list's hint stays up.
#pragma once

#include <QStyledItemDelegate>

namespace pelora {

class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }

    // Qt's delegate answers every hint request over the list, and with
    // nothing to show it takes down the hint already up (the list's own,
    // shown when the pointer came to rest), so the list's hint vanished at
    // the pointer's next small move. A row without a hint leaves the request
    // to the list.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event != nullptr && event->type() == QEvent::ToolTip &&
            (!index.isValid() || index.data(Qt::ToolTipRole).toString().isEmpty())) {
            return false;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    int rowHeight_;
};

} // namespace pelora
