/*
 * Builds the replace bar on SearchBar's parts: the find and replace boxes side by side, the 全部替换
 * and 替换 buttons, and a tick box among the option boxes that keeps 全部替换 to the selection. The
 * buttons emit allReplaceClicked and replaceClicked, and the tick box's state is read back through
 * inSelection().
 */
#include "app/editor/ReplaceBar.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/editor/SearchOptionBoxes.hpp"

namespace pelora {

ReplaceBar::ReplaceBar(QWidget* parent)
    : SearchBar({.bar = "ReplaceBar",
                 .findBox = "RFindText",
                 .optionPrefix = QStringLiteral("r"),
                 .closeButton = "ReplaceClose",
                 .closeHint = QStringLiteral("关闭替换工具条")},
                parent) {
    replaceText_ = makeSearchTextBox(this, "ReplaceText", QStringLiteral("替换内容"));
    allReplace_ = makeButton("AllReplaceBtn", QStringLiteral("全部替换"), QStringLiteral("全部替换"));
    replace_ = makeButton("ReplaceBtn", QStringLiteral("替换(&R)"), QStringLiteral("替换"));
    inSelection_ = new QCheckBox(QStringLiteral("只在选定文字中(&E)"), this);
    inSelection_->setObjectName(QStringLiteral("ReplaceInSelection"));
    const QString inSelectionHint = QStringLiteral("全部替换只替换选定的文字");
    inSelection_->setToolTip(inSelectionHint);
    inSelection_->setStatusTip(inSelectionHint);
    // The tick box goes in with the search option boxes rather than getting a row of its own.
    optionBoxes()->addBox(inSelection_);

    auto* texts = new QHBoxLayout;
    // Both text boxes stretch by 1, so they split the spare width equally.
    texts->addWidget(findTextEdit(), 1);
    texts->addWidget(new QLabel(QStringLiteral("替换为："), this));
    texts->addWidget(replaceText_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allReplace_);
    buttons->addWidget(replace_);
    setFirstRow(texts, buttons);
    orderTabs({replaceText_}, {inSelection_, allReplace_, replace_});

    connect(replace_, &QPushButton::clicked, this, &ReplaceBar::replaceClicked);
    connect(allReplace_, &QPushButton::clicked, this, &ReplaceBar::allReplaceClicked);
    for (QComboBox* box : {findTextEdit(), replaceText_}) {
        // Enter in either box runs a single 替换, never 全部替换.
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &ReplaceBar::replaceClicked);
    }
}

bool ReplaceBar::inSelection() const {
    return inSelection_->isChecked();
}

std::string ReplaceBar::replaceText() const {
    return searchTextOf(replaceText_);
}

void ReplaceBar::setTextMenu(QMenu* menu) {
    SearchBar::setTextMenu(menu);
    // The replace box gets the same text menu as the find box.
    setSearchTextBoxMenu(replaceText_, menu);
}

} // namespace pelora
