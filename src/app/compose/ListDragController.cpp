#include "app/compose/ListDragController.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include "app/shell/Prompter.hpp"

namespace pelora {

// The dotted rectangle around the drop row.
class ListDragController::Outline : public QWidget {
public:
    explicit Outline(QWidget* viewport) : QWidget(viewport) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The list as the state machine sees it. Positions are in the viewport's
// coordinates. Every call is safe once the list is gone.
class ListDragController::Adapter : public DragList {
public:
    Adapter(ListDragController& owner, QListWidget* list) : owner_(owner), list_(list) {}

    int count() const override { return list_ ? list_->count() : 0; }

    int rowAt(ListPoint p) const override {
        if (!list_ || !list_->viewport()->rect().contains(p.x, p.y)) {
            return -1;
        }
        const QModelIndex index = list_->indexAt(QPoint(p.x, p.y));
        return index.isValid() ? index.row() : list_->count();
    }

    int itemFromPoint(ListPoint p, bool scroll) override {
        if (!list_) {
            return -1;
        }
        const QRect area = list_->viewport()->rect();
        if (p.x < area.left() || p.x > area.right()) {
            return -1;
        }
        if (p.y < area.top() || p.y > area.bottom()) {
            if (scroll) {
                QScrollBar* bar = list_->verticalScrollBar();
                const int step = list_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                     ? 1
                                     : std::max(1, list_->sizeHintForRow(0));
                bar->setValue(bar->value() + (p.y < area.top() ? -step : step));
            }
            return -1;
        }
        const QModelIndex index = list_->indexAt(QPoint(p.x, p.y));
        return index.isValid() ? index.row() : -1;
    }

    int selectedRow() const override {
        if (!list_) {
            return -1;
        }
        const QList<QListWidgetItem*> items = list_->selectedItems();
        return items.isEmpty() ? -1 : list_->row(items.first());
    }

    void select(int row) override {
        if (!list_) {
            return;
        }
        if (row >= 0 && row < list_->count()) {
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        } else {
            list_->setCurrentRow(-1, QItemSelectionModel::Clear);
            list_->clearSelection();
        }
    }

    void setOutline(int row, bool on) override { owner_.setOutline(row, on); }

    void setDragCursor(bool on) override {
        if (!list_) {
            return;
        }
        if (on) {
            list_->viewport()->setCursor(Qt::DragMoveCursor);
        } else {
            list_->viewport()->unsetCursor();
        }
    }

    // The check box's width from the row's leading edge.
    int checkBoxAt(ListPoint p) const override {
        if (!list_) {
            return -1;
        }
        const QPoint pos(p.x, p.y);
        const QModelIndex index = list_->indexAt(pos);
        QListWidgetItem* item = index.isValid() ? list_->item(index.row()) : nullptr;
        if (item == nullptr || !(item->flags() & Qt::ItemIsUserCheckable)) {
            return -1;
        }
        QStyleOptionViewItem option;
        option.initFrom(list_->viewport());
        option.widget = list_;
        option.rect = list_->visualItemRect(item);
        option.font = list_->font();
        option.text = item->text();
        option.decorationSize = list_->iconSize();
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.checkState = item->checkState();
        const QRect box =
            list_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list_);
        const QRect row = option.rect;
        const QRect zone = list_->layoutDirection() == Qt::RightToLeft
                               ? QRect(QPoint(box.left(), row.top()), row.bottomRight())
                               : QRect(row.topLeft(), QPoint(box.right(), row.bottom()));
        return zone.contains(pos) ? index.row() : -1;
    }

    void toggleCheck(int row) override {
        QListWidgetItem* item = list_ ? list_->item(row) : nullptr;
        if (item == nullptr) {
            return;
        }
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        emit owner_.checkClicked(row);
    }

    void moveRow(int from, int to) override {
        if (!list_) {
            return;
        }
        QListWidgetItem* item = list_->takeItem(from);
        list_->insertItem(to, item);
    }

private:
    ListDragController& owner_;
    LiveList list_;
};

ListDragController::ListDragController(QObject* parent) : QObject(parent) {
    scrollTimer_.setInterval(kScrollTickMs);
    connect(&scrollTimer_, &QTimer::timeout, this, &ListDragController::scrollTick);
    reorder_.onItemMove = [this](int from, int to) { emit itemMoved(from, to); };
}

ListDragController::~ListDragController() {
    detach();
}

bool ListDragController::setList(QListWidget* list) {
    if (list == list_) {
        return true;
    }
    if (list != nullptr && (list->selectionMode() == QAbstractItemView::MultiSelection ||
                            list->selectionMode() == QAbstractItemView::ExtendedSelection)) {
        Prompter::current().message(
            list->window(), QStringLiteral("TrDragController Error"),
            QStringLiteral("Sorry, can't operate with ListBox where MultiSelect=True"),
            Prompter::Icon::Critical);
        return false;
    }
    detach();
    if (list == nullptr) {
        return true;
    }
    list_ = list;
    viewport_ = list->viewport();
    adapter_ = std::make_unique<Adapter>(*this, list);
    reorder_.setList(adapter_.get());
    outline_ = new Outline(viewport_);
    list->installEventFilter(this);
    viewport_->installEventFilter(this);
    connect(list, &QObject::destroyed, this, &ListDragController::detach);
    return true;
}

void ListDragController::detach() {
    scrollTimer_.stop();
    reorder_.cancel();
    reorder_.setList(nullptr);
    if (viewport_) {
        viewport_->removeEventFilter(this);
        viewport_->unsetCursor();
    }
    if (list_) {
        list_->removeEventFilter(this);
        disconnect(list_, nullptr, this, nullptr);
        delete outline_;
    }
    outline_ = nullptr;
    adapter_.reset();
    list_ = nullptr;
    viewport_ = nullptr;
    outlined_ = -1;
    pressOnCheckBox_ = false;
}

bool ListDragController::moveItem(int from, int to) {
    return reorder_.moveItem(from, to);
}

void ListDragController::setOutline(int row, bool on) {
    QListWidgetItem* item = list_ && on ? list_->item(row) : nullptr;
    if (outline_ == nullptr) {
        return;
    }
    if (item == nullptr) {
        outline_->hide();
        outlined_ = -1;
        return;
    }
    outline_->setGeometry(list_->visualItemRect(item));
    outline_->show();
    outline_->raise();
    outlined_ = row;
}

bool ListDragController::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_ || !list_) {
        return false;
    }
    if (watched == viewport_) {
        return viewportEvent(event);
    }
    if (watched == list_) {
        return listEvent(event);
    }
    return false;
}

bool ListDragController::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        // Follows the second press, which did the work: a check box is not
        // toggled again, a row goes on being dragged.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && adapter_->checkBoxAt({pos.x(), pos.y()}) >= 0) {
            pressOnCheckBox_ = true;
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            if (dragging()) {
                cancel();
                return true;
            }
            return false;
        }
        const QPoint pos = mouse->position().toPoint();
        const int row = adapter_->rowAt({pos.x(), pos.y()});
        if (row < 0 || row >= list_->count()) {
            return false;
        }
        if (adapter_->checkBoxAt({pos.x(), pos.y()}) >= 0) {
            reorder_.beginDrag({pos.x(), pos.y()});
            pressOnCheckBox_ = true;
            return true;
        }
        beginAt(pos, event);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragging()) {
            if (!(mouse->buttons() & Qt::LeftButton)) {
                // The release went elsewhere (a message box over the list).
                cancel();
                return false;
            }
            dragTo(mouse->position().toPoint());
            return true;
        }
        return pressOnCheckBox_;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return dragging();
        }
        if (pressOnCheckBox_) {
            pressOnCheckBox_ = false;
            return true;
        }
        if (dragging()) {
            scrollTimer_.stop();
            const QPoint pos = mouse->position().toPoint();
            reorder_.dragging({pos.x(), pos.y()});
            reorder_.dropped({pos.x(), pos.y()});
        }
        // The list ends its own press handling.
        return false;
    }
    case QEvent::Hide:
        cancel();
        return false;
    default:
        return false;
    }
}

bool ListDragController::listEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && dragging()) {
            cancel();
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            key->modifiers() == Qt::ControlModifier && !dragging()) {
            const int from = adapter_->selectedRow();
            const int to = from + (key->key() == Qt::Key_Up ? -1 : 1);
            if (from >= 0 && moveItem(from, to)) {
                adapter_->select(to);
            }
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        cancel();
        return false;
    default:
        return false;
    }
}

void ListDragController::beginAt(const QPoint& pos, QEvent* press) {
    // The list selects the pressed row and runs its own press handling
    // (the wizard shows the paragraph) before the drag begins.
    forwarding_ = true;
    QCoreApplication::sendEvent(viewport_, press);
    forwarding_ = false;
    if (!list_) {
        return;
    }
    lastPos_ = pos;
    reorder_.beginDrag({pos.x(), pos.y()});
}

void ListDragController::dragTo(const QPoint& pos) {
    lastPos_ = pos;
    reorder_.dragging({pos.x(), pos.y()});
    const QRect area = viewport_->rect();
    const bool withinWidth = pos.x() >= area.left() && pos.x() <= area.right();
    const bool aboveOrBelow = pos.y() < area.top() || pos.y() > area.bottom();
    if (withinWidth && aboveOrBelow) {
        if (!scrollTimer_.isActive()) {
            scrollTimer_.start();
        }
    } else {
        scrollTimer_.stop();
    }
}

void ListDragController::scrollTick() {
    if (!dragging()) {
        scrollTimer_.stop();
        return;
    }
    reorder_.dragging({lastPos_.x(), lastPos_.y()});
}

void ListDragController::cancel() {
    scrollTimer_.stop();
    reorder_.cancel();
}

} // namespace pelora
