// A guarded pointer to a list that event filters and slots may call. A
// QListWidget's destructor still sends events (focus out, hide) to the
// filters on it and its viewport, and emits destroyed(); by then the
// object is a plain QWidget or QObject, and calling it, or even converting
// a QPointer<QListWidget> to it, is undefined. This pointer reads as null
// from the moment the list's destruction begins.
#pragma once

#include <QListWidget>
#include <QPointer>

namespace pelora {

class LiveList {
public:
    LiveList() = default;
    LiveList(QListWidget* list) : list_(list) {} // NOLINT: used as the pointer it guards

    LiveList& operator=(QListWidget* list) {
        list_ = list;
        return *this;
    }
    QListWidget* get() const { return list_.isNull() ? nullptr : qobject_cast<QListWidget*>(list_.data()); }
    operator QListWidget*() const { return get(); } // NOLINT
    QListWidget* operator->() const { return get(); }

private:
    QPointer<QObject> list_;
};

} // namespace pelora
