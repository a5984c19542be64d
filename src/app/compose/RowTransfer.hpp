// Dragging a row of one list onto another with the left button (the
// wizard's available paragraphs onto the chosen ones). The press selects
// the row as usual; once the pointer has moved the drag distance the drag
// is on: the source's selection stays on the pressed row, the cursor
// tells whether a release would drop, and a release over the target list
// reports the drop. Esc or focus loss cancel.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "app/compose/LiveList.hpp"

class QListWidget;
class QWidget;

namespace pelora {

class RowTransfer : public QObject {
    Q_OBJECT
public:
    RowTransfer(QListWidget* source, QListWidget* target, QObject* parent = nullptr);

    bool dragging() const { return dragging_; }

signals:
    void dropped(int sourceRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool overTarget(const QPoint& sourcePos) const;
    void reset();

    LiveList source_;
    LiveList target_;
    QPoint pressPos_;
    int pressRow_ = -1;
    bool dragging_ = false;
};

} // namespace pelora
