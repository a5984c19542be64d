// The wizard's controls and their places (615 by 410 under the line that
// names the selection).
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include "app/compose/ChoiceList.hpp"
#include "app/compose/WizardDialog.hpp"
#include "app/shell/Fonts.hpp"

namespace pelora {
namespace {

constexpr int kPreviewFontPx = 15;

QLabel* captionAt(const QString& text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, 240, 15);
    return label;
}

ChoiceList* listAt(const char* name, QWidget* parent, const QRect& geometry) {
    auto* list = new ChoiceList(QString::fromLatin1(name), parent);
    list->setGeometry(geometry);
    return list;
}

QTextEdit* paneAt(const char* name, QWidget* parent, const QRect& geometry) {
    auto* pane = new QTextEdit(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setGeometry(geometry);
    pane->setTabChangesFocus(true);
    return pane;
}

// No button of the wizard is a default one: Enter never completes it.
QPushButton* buttonAt(const char* name, const QString& text, const QString& hint, QWidget* parent,
                      const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

void WizardDialog::buildPages() {
    selectionLine_ = new QLabel(this);
    selectionLine_->setObjectName(QStringLiteral("SelectionLine"));
    selectionLine_->setGeometry(8, 4, kClientWidth - 16, kSelectionLineHeight - 4);
    content_ = new QWidget(this);
    content_->setGeometry(0, kSelectionLineHeight, kClientWidth, kClientHeight);
    pages_ = new QStackedWidget(content_);
    pages_->setObjectName(QStringLiteral("ShowXH"));
    pages_->setFrameShape(QFrame::StyledPanel);
    pages_->setGeometry(4, 4, kClientWidth - 8, 370);
    auto* middle = new QWidget(pages_);
    auto* ends = new QWidget(pages_);
    pages_->addWidget(middle);
    pages_->addWidget(ends);
    buildMiddlePage(middle);
    buildEndsPage(ends);
    buildBottom();
}

void WizardDialog::buildMiddlePage(QWidget* page) {
    captionAt(QStringLiteral("供选段落："), page, 8, 4);
    available_ = listAt("ZWDList", page, QRect(8, 20, 337, 177));
    addButton_ = buttonAt("AddBtn", QStringLiteral("选择"), QStringLiteral("增加当前段落到已选段落列表"),
                          page, QRect(8, 201, 75, 24));
    deleteButton_ = buttonAt("DelBtn", QStringLiteral("删除"), QStringLiteral("从已选段列表中删除选择的段落"),
                             page, QRect(89, 201, 75, 24));
    deleteButton_->setEnabled(false);
    clearButton_ = buttonAt("CleBtn", QStringLiteral("清空"), QStringLiteral("清空已选段落列表"), page,
                            QRect(170, 201, 75, 24));
    captionAt(QStringLiteral("已选段落："), page, 8, 228);
    chosen_ = listAt("ZWSList", page, QRect(8, 244, 337, 121));
    captionAt(QStringLiteral("段落内容："), page, 355, 4);
    preview_ = paneAt("ZWPText", page, QRect(355, 20, 241, 325));
    preview_->setFont(songFont(kPreviewFontPx));
    preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void WizardDialog::buildEndsPage(QWidget* page) {
    captionAt(QStringLiteral("文章开头："), page, 8, 4);
    openingPane_ = paneAt("ZWDLSText", page, QRect(8, 20, 297, 151));
    captionAt(QStringLiteral("文章开头供选段落："), page, 315, 4);
    openings_ = listAt("ZWDLS", page, QRect(315, 20, 281, 151));
    captionAt(QStringLiteral("文章结尾："), page, 8, 184);
    closingPane_ = paneAt("ZWDLEText", page, QRect(8, 200, 297, 151));
    captionAt(QStringLiteral("文章结尾供选段落："), page, 315, 184);
    closings_ = listAt("ZWDLE", page, QRect(315, 200, 281, 151));
}

void WizardDialog::buildBottom() {
    tip_ = new QLabel(QStringLiteral("提示：可以用鼠标左键拖动“供选段落”里的段落到“已选段落”列表中。\n"
                                     "在“已选段落”列表里用鼠标左键上下拖动，可以改变已选段落列表次序。"),
                      content_);
    tip_->setGeometry(6, 377, 446, 31);
    const QRect action(454, 380, 75, 25);
    nextButton_ = buttonAt("NextBtn", QStringLiteral("下一步 >"), QStringLiteral("下一步"), content_, action);
    confirmMiddleButton_ =
        buttonAt("DLBtn", QStringLiteral("确定(&O)"), QStringLiteral("确定"), content_, action);
    confirmEndsButton_ =
        buttonAt("SEBtn", QStringLiteral("确定(&O)"), QStringLiteral("确定"), content_, action);
    for (QPushButton* b : {nextButton_, confirmMiddleButton_, confirmEndsButton_}) {
        b->hide();
    }
    cancelButton_ = buttonAt("BitBtn5", QStringLiteral("取消(&C)"), QStringLiteral("取消"), content_,
                             QRect(535, 380, 75, 25));
}

} // namespace pelora
