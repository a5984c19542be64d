// Lays out a large change in the background instead of at once. While a
// DeferredLayout lives the document lays nothing out (a null page size
// makes Qt's layout skip every change); when it ends the whole text is
// laid out again the way Qt lays out a text just opened: the first screen
// at once, the rest a part at a time from the event loop. Without it a
// change that spans the text (loading a file, 全部替换) is laid out to
// its end before the window can paint again.
#pragma once

#include <QSizeF>
#include <QTextDocument>

namespace pelora {

class DeferredLayout {
public:
    explicit DeferredLayout(QTextDocument& document) : document_(document), pageSize_(document.pageSize()) {
        document_.setPageSize(QSizeF(0, 0));
    }
    ~DeferredLayout() { document_.setPageSize(pageSize_); }
    DeferredLayout(const DeferredLayout&) = delete;
    DeferredLayout& operator=(const DeferredLayout&) = delete;

private:
    QTextDocument& document_;
    QSizeF pageSize_;
};

} // namespace pelora
