// Keeps a recovery copy of the editor's document while it holds unsaved
// changes: written a short while after the last change, and during steady
// typing once per interval (the setting 自动保存恢复信息，间隔 N 分钟), by a
// thread of its own so that a large text does not stop the window; removed
// when the document is saved, emptied, replaced or closed cleanly. What a
// crash leaves behind is offered at the next start (RecoveryDialog).
#pragma once

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <string>

#include "core/document/Recovery.hpp"

class QTextEdit;

namespace pelora {

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // `title` and `filePath` describe the document when a copy is written.
    // An interval of 0 minutes keeps no copies.
    RecoveryKeeper(QTextEdit* edit, std::string folder, int intervalMinutes,
                   std::function<std::string()> title, std::function<std::string()> filePath,
                   QObject* parent);
    // Waits for a copy being written; the copy stays (the window went
    // without a clean close).
    ~RecoveryKeeper() override;

    RecoveryFolder& folder() { return folder_; }
    // This document's record in the folder.
    const std::string& recordPath() const { return recordPath_; }
    // A copy is waiting for its time.
    bool copyDue() const { return timer_.isActive(); }

    // Writes the copy now when there are unsaved changes, and waits for it.
    void writeNow();
    // The document was closed cleanly (saved, or its changes given up): the
    // copy goes.
    void discard();
    // Takes over a record a crash left behind, as this document's copy.
    // False when another program took it first.
    bool adopt(const RecoveryRecord& record);

private:
    void changed();
    void modificationChanged(bool modified);
    void arm();
    void write();

    QTextEdit* edit_;
    RecoveryFolder folder_;
    RecoverySchedule schedule_;
    std::string recordId_;
    std::string recordPath_;
    std::function<std::string()> title_;
    std::function<std::string()> filePath_;
    QTimer timer_;
    // One thread: copies are written in the order they were taken.
    QThreadPool writer_;
};

} // namespace pelora
