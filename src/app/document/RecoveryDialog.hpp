// 恢复文档: the documents a crash left unsaved, listed at start-up (name,
// the time of the copy, the first line), for the pupil to recover one into
// the window as a new unsaved document, or to delete, or to keep for later.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/document/Recovery.hpp"

class QPushButton;
class QTreeWidget;

namespace pelora {

class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    // The records are those of RecoveryFolder::leftOver(), newest first.
    RecoveryDialog(std::vector<RecoveryRecord> records, QWidget* owner);

    // Accepted by 恢复: the record chosen. Rejected by 以后再说 (or closing):
    // the records not deleted stay for the next start.
    const RecoveryRecord* chosen() const;
    // The records 删除 took away (after its question).
    const std::vector<RecoveryRecord>& deleted() const { return deleted_; }

    QTreeWidget* list() const { return list_; }
    QPushButton* recoverButton() const { return recover_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* laterButton() const { return later_; }

    // The name a record is listed under: its file's name, or its title
    // while it had no file.
    static QString nameOf(const RecoveryRecord& record);

private:
    void deleteChosen();
    void updateButtons();

    std::vector<RecoveryRecord> records_;
    std::vector<RecoveryRecord> deleted_;
    QTreeWidget* list_ = nullptr;
    QPushButton* recover_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* later_ = nullptr;
};

} // namespace pelora
