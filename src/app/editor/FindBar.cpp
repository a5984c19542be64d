/*
 * Builds the find bar on SearchBar's parts: a 查找下一处 button placed beside the find box on the first
 * row and put last in the tab order.
 */
#include "app/editor/FindBar.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace pelora {

FindBar::FindBar(QWidget* parent)
    : SearchBar({.bar = "FindBar",
                 .findBox = "FindTextEdit",
                 .optionPrefix = QString(),
                 .closeButton = "FindClose",
                 .closeHint = QStringLiteral("关闭查找工具条")},
                parent) {
    findNext_ = makeButton("FindNextBtn", QStringLiteral("查找下一处(&N)"), QStringLiteral("查找下一处"));
    setFirstRow(findTextEdit(), findNext_);
    orderTabs({}, {findNext_});

    connect(findNext_, &QPushButton::clicked, this, &FindBar::findNextClicked);
    // Enter in the find box searches the same way a click on the button does, so the next match
    // can be found again without the mouse.
    connect(findTextEdit()->lineEdit(), &QLineEdit::returnPressed, this, &FindBar::findNextClicked);
}

} // namespace pelora
