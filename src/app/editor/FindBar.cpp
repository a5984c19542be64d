#include "app/editor/FindBar.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/editor/SearchOptionBoxes.hpp"

namespace pelora {

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FindBar"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);

    findText_ = makeSearchTextBox(this, "FindTextEdit", QStringLiteral("查找内容"));
    boxes_ = new SearchOptionBoxes(QString(), this);
    findNext_ = new QPushButton(QStringLiteral("查找下一处(&N)"), this);
    findNext_->setObjectName(QStringLiteral("FindNextBtn"));
    findNext_->setToolTip(QStringLiteral("查找下一处"));
    findNext_->setStatusTip(QStringLiteral("查找下一处"));
    close_ = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close_->setObjectName(QStringLiteral("FindClose"));
    close_->setToolTip(QStringLiteral("关闭查找工具条"));
    close_->setStatusTip(QStringLiteral("关闭查找工具条"));

    grid->addWidget(new QLabel(QStringLiteral("查找内容："), this), 0, 0);
    grid->addWidget(findText_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("搜索选项："), this), 1, 0);
    grid->addWidget(boxes_, 1, 1);
    grid->addWidget(close_, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(findNext_, &QPushButton::clicked, this, &FindBar::findNextClicked);
    connect(close_, &QPushButton::clicked, this, &FindBar::closeClicked);
    connect(findText_->lineEdit(), &QLineEdit::returnPressed, this, &FindBar::findNextClicked);
}

std::string FindBar::findText() const {
    return searchTextOf(findText_);
}

SearchOptions FindBar::options() const {
    return boxes_->options();
}

void FindBar::setOptions(const SearchOptions& options) {
    boxes_->setOptions(options);
}

void FindBar::focusText() {
    if (findText_->isVisible() && findText_->isEnabled()) {
        findText_->setFocus();
    }
}

void FindBar::setTextMenu(QMenu* menu) {
    setSearchTextBoxMenu(findText_, menu);
}

} // namespace pelora
