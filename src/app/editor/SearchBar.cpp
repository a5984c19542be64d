/*
 * Builds what the find and replace bars share: a grid whose row 1 holds the 搜索选项： label, the
 * option boxes and 关闭, and whose row 0 holds the 查找内容： label beside the text boxes and buttons a
 * bar adds through setFirstRow. setFirstRow and orderTabs rely on the constructor having made the
 * grid and the shared controls. Options are read and set through SearchOptionBoxes, and the find
 * text through searchTextOf.
 */
#include "app/editor/SearchBar.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>

#include "app/editor/SearchOptionBoxes.hpp"

namespace pelora {

namespace {
// Column 0 holds the labels; only the texts column stretches, so extra width goes to the text
// boxes.
constexpr int textsColumn = 1;
constexpr int buttonsColumn = 2;
} // namespace

SearchBar::SearchBar(const Names& names, QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(names.bar));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setVerticalSpacing(2);

    findText_ = makeSearchTextBox(this, names.findBox, QStringLiteral("查找内容"));
    boxes_ = new SearchOptionBoxes(names.optionPrefix, this);
    close_ = makeButton(names.closeButton, QStringLiteral("关闭(&C)"), names.closeHint);

    grid_->addWidget(new QLabel(QStringLiteral("查找内容："), this), 0, 0);
    grid_->addWidget(new QLabel(QStringLiteral("搜索选项："), this), 1, 0);
    grid_->addWidget(boxes_, 1, textsColumn);
    grid_->addWidget(close_, 1, buttonsColumn);
    grid_->setColumnStretch(textsColumn, 1);

    connect(close_, &QPushButton::clicked, this, &SearchBar::closeClicked);
}

// The button is parented to the bar but not placed; the caller puts it in the grid or in a layout
// of its own.
QPushButton* SearchBar::makeButton(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

void SearchBar::setFirstRow(QWidget* texts, QWidget* buttons) {
    grid_->addWidget(texts, 0, textsColumn);
    grid_->addWidget(buttons, 0, buttonsColumn);
}

void SearchBar::setFirstRow(QLayout* texts, QLayout* buttons) {
    grid_->addLayout(texts, 0, textsColumn);
    grid_->addLayout(buttons, 0, buttonsColumn);
}

// Links each neighbouring pair in turn. With no further text boxes and one button, the chain holds
// seven widgets, which gives six setTabOrder calls.
void SearchBar::orderTabs(std::initializer_list<QWidget*> moreTexts,
                          std::initializer_list<QWidget*> buttons) {
    QList<QWidget*> chain{findText_};
    chain << QList<QWidget*>(moreTexts);
    chain << boxes_->wholeWord() << boxes_->matchCase() << boxes_->searchUp() << boxes_->fromStart();
    chain << QList<QWidget*>(buttons) << close_;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

std::string SearchBar::findText() const {
    return searchTextOf(findText_);
}

SearchOptions SearchBar::options() const {
    return boxes_->options();
}

void SearchBar::setOptions(const SearchOptions& options) {
    boxes_->setOptions(options);
}

void SearchBar::focusText() {
    if (findText_->isVisible() && findText_->isEnabled()) {
        findText_->setFocus();
    }
}

void SearchBar::setTextMenu(QMenu* menu) {
    setSearchTextBoxMenu(findText_, menu);
}

} // namespace pelora
