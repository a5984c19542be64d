#include "app/document/RecoveryDialog.hpp"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"

namespace pelora {
namespace {

// The row's index into the records, kept across deletions.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

QString RecoveryDialog::nameOf(const RecoveryRecord& record) {
    if (!record.filePath.empty()) {
        return QFileInfo(QFile::decodeName(QByteArray::fromStdString(record.filePath))).fileName();
    }
    return QFile::decodeName(QByteArray::fromStdString(record.title));
}

RecoveryDialog::RecoveryDialog(std::vector<RecoveryRecord> records, QWidget* owner)
    : QDialog(owner), records_(std::move(records)) {
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QStringLiteral("恢复文档"));
    setFont(songFont(12));

    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("佩罗拉上次没有正常关闭，下面的文档还没有保存。\n"
                                  "选一篇，按“恢复”，它会出现在新的未命名文档里，原来的文件不会被改动。"),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("RecoveryList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("文档"), QStringLiteral("时间"), QStringLiteral("第一行")});
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const RecoveryRecord& r = records_[i];
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, nameOf(r));
        item->setText(1,
                      QDateTime::fromSecsSinceEpoch(r.savedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        item->setText(2, fromGbk(r.firstLine));
        item->setToolTip(0, r.filePath.empty() ? nameOf(r)
                                               : QFile::decodeName(QByteArray::fromStdString(r.filePath)));
        item->setData(0, kIndexRole, static_cast<int>(i));
    }
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->setCurrentItem(list_->topLevelItem(0));
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    recover_ = new QPushButton(QStringLiteral("恢复"), this);
    recover_->setObjectName(QStringLiteral("RecoverButton"));
    recover_->setDefault(true);
    delete_ = new QPushButton(QStringLiteral("删除"), this);
    delete_->setObjectName(QStringLiteral("DeleteRecoveryButton"));
    later_ = new QPushButton(QStringLiteral("以后再说"), this);
    later_->setObjectName(QStringLiteral("LaterButton"));
    buttons->addStretch(1);
    for (QPushButton* b : {recover_, delete_, later_}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(recover_, &QPushButton::clicked, this, &QDialog::accept);
    connect(later_, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, &RecoveryDialog::deleteChosen);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(list_, &QTreeWidget::currentItemChanged, this, &RecoveryDialog::updateButtons);
    updateButtons();
    resize(620, 300);
}

const RecoveryRecord* RecoveryDialog::chosen() const {
    const QTreeWidgetItem* item = list_->currentItem();
    if (result() != Accepted || item == nullptr) {
        return nullptr;
    }
    return &records_[static_cast<std::size_t>(item->data(0, kIndexRole).toInt())];
}

void RecoveryDialog::deleteChosen() {
    QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return;
    }
    const QString question =
        QStringLiteral("删除“%1”的恢复信息后，就不能再恢复它了。要删除吗？").arg(item->text(0));
    if (Prompter::current().questionWithDefault(this, windowTitle(), question, Prompter::Answer::No) !=
        Prompter::Answer::Yes) {
        return;
    }
    deleted_.push_back(records_[static_cast<std::size_t>(item->data(0, kIndexRole).toInt())]);
    delete item;
    if (list_->topLevelItemCount() == 0) {
        reject();
    }
}

void RecoveryDialog::updateButtons() {
    const bool any = list_->currentItem() != nullptr;
    recover_->setEnabled(any);
    delete_->setEnabled(any);
}

} // namespace pelora
