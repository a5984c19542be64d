// Reordering the rows of a list widget by dragging them with the left
// button (the state machine is DragReorder in the core). An event filter
// on the list's viewport turns the pointer into its four notifications:
// a left press on a row begins a drag (the list first selects the row and
// runs its own press handling), a move with the left button drags, the
// release is one last dragging update there and then the drop; Esc, the
// right button, focus loss or hiding cancel. Moves are eaten during a
// drag, so the list's selection stays on the dragged row.
//
// The drop row is outlined with a dotted rectangle; the dragged row never
// is. While the pointer rests directly above or below the list, a timer
// scrolls it one row per tick. A press on a check box toggles it once and
// starts no drag. Ctrl+Up and Ctrl+Down move the selected row by one, for
// keyboard users.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "app/compose/LiveList.hpp"
#include <QTimer>
#include <memory>

#include "core/compose/DragReorder.hpp"

class QListWidget;
class QWidget;

namespace pelora {

class ListDragController : public QObject {
    Q_OBJECT
public:
    // The rate at which a list scrolls while the pointer rests above or
    // below it during a drag.
    static constexpr int kScrollTickMs = 100;

    explicit ListDragController(QObject* parent = nullptr);
    ~ListDragController() override;

    QListWidget* list() const { return list_; }
    // Serves `list`; nullptr detaches. A list that allows more than one
    // selected row is refused with a message box, and the attachment
    // stays as it was. Returns whether `list` is served now.
    bool setList(QListWidget* list);

    // Moves the row at `from` to `to` (the item itself, check state and
    // all) and signals itemMoved, also when from equals to. Indices outside
    // the list move nothing and signal nothing.
    bool moveItem(int from, int to);

    bool dragging() const { return reorder_.active(); }
    // The row outlined now, or -1.
    int outlinedRow() const { return outlined_; }

signals:
    void itemMoved(int from, int to);
    void checkClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Adapter;
    class Outline;

    bool viewportEvent(QEvent* event);
    bool listEvent(QEvent* event);
    void beginAt(const QPoint& pos, QEvent* press);
    void dragTo(const QPoint& pos);
    void cancel();
    void scrollTick();
    void detach();
    void setOutline(int row, bool on);

    LiveList list_;
    QPointer<QWidget> viewport_;
    std::unique_ptr<Adapter> adapter_;
    Outline* outline_ = nullptr;
    DragReorder reorder_;
    QTimer scrollTimer_;
    QPoint lastPos_;
    int outlined_ = -1;
    bool forwarding_ = false;
    bool pressOnCheckBox_ = false;
};

} // namespace pelora
