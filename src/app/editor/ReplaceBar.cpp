#include "app/editor/ReplaceBar.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/editor/SearchOptionBoxes.hpp"

namespace pelora {

ReplaceBar::ReplaceBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReplaceBar"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);

    findText_ = makeSearchTextBox(this, "RFindText", QStringLiteral("查找内容"));
    replaceText_ = makeSearchTextBox(this, "ReplaceText", QStringLiteral("替换内容"));
    boxes_ = new SearchOptionBoxes(QStringLiteral("r"), this);
    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        return b;
    };
    allReplace_ = button("AllReplaceBtn", QStringLiteral("全部替换"), QStringLiteral("全部替换"));
    replace_ = button("ReplaceBtn", QStringLiteral("替换(&R)"), QStringLiteral("替换"));
    close_ = button("ReplaceClose", QStringLiteral("关闭(&C)"), QStringLiteral("关闭替换工具条"));

    auto* texts = new QHBoxLayout;
    texts->addWidget(findText_, 1);
    texts->addWidget(new QLabel(QStringLiteral("替换为："), this));
    texts->addWidget(replaceText_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allReplace_);
    buttons->addWidget(replace_);
    grid->addWidget(new QLabel(QStringLiteral("查找内容："), this), 0, 0);
    grid->addLayout(texts, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("搜索选项："), this), 1, 0);
    grid->addWidget(boxes_, 1, 1);
    grid->addWidget(close_, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(replace_, &QPushButton::clicked, this, &ReplaceBar::replaceClicked);
    connect(allReplace_, &QPushButton::clicked, this, &ReplaceBar::allReplaceClicked);
    connect(close_, &QPushButton::clicked, this, &ReplaceBar::closeClicked);
    for (QComboBox* box : {findText_, replaceText_}) {
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &ReplaceBar::replaceClicked);
    }
}

std::string ReplaceBar::findText() const {
    return searchTextOf(findText_);
}

std::string ReplaceBar::replaceText() const {
    return searchTextOf(replaceText_);
}

SearchOptions ReplaceBar::options() const {
    return boxes_->options();
}

void ReplaceBar::setOptions(const SearchOptions& options) {
    boxes_->setOptions(options);
}

void ReplaceBar::focusText() {
    if (findText_->isVisible() && findText_->isEnabled()) {
        findText_->setFocus();
    }
}

void ReplaceBar::setTextMenu(QMenu* menu) {
    setSearchTextBoxMenu(findText_, menu);
    setSearchTextBoxMenu(replaceText_, menu);
}

} // namespace pelora
