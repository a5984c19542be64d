// Delegates for the program's lists.
#pragma once

#include <QHelpEvent>
#include <QStyledItemDelegate>

namespace pelora {

// Over a row without a hint of its own, the list's hint stays up. Qt's
// delegate answers every hint request over a list, and with nothing to show
// it takes down the hint already up (the list's own, shown when the pointer
// came to rest), so the list's hint vanished at the pointer's next small
// move. A row without a hint leaves the request to the list.
class ListHintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event != nullptr && event->type() == QEvent::ToolTip &&
            (!index.isValid() || index.data(Qt::ToolTipRole).toString().isEmpty())) {
            return false;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

// Rows of one fixed height, whatever the font asks for.
class FixedRowDelegate : public ListHintDelegate {
public:
    FixedRowDelegate(int rowHeight, QObject* parent) : ListHintDelegate(parent), rowHeight_(rowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {ListHintDelegate::sizeHint(option, index).width(), rowHeight_};
    }

private:
    int rowHeight_;
};

} // namespace pelora
