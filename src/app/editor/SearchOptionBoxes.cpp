#include "app/editor/SearchOptionBoxes.hpp"

#include <QCheckBox>
#include <QHBoxLayout>

namespace pelora {

SearchOptionBoxes::SearchOptionBoxes(const QString& prefix, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto box = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(prefix + QLatin1String(name));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        row->addWidget(b);
        return b;
    };
    wholeWord_ = box("cwword", QStringLiteral("全字匹配(&L)"), QStringLiteral("全字匹配"));
    matchCase_ = box("mcase", QStringLiteral("区分大小写(&D)"), QStringLiteral("区分大小写"));
    searchUp_ = box("searchup", QStringLiteral("向上查找(&U)"), QStringLiteral("向上查找"));
    fromStart_ = box("starttop", QStringLiteral("从开头找(&S)"), QStringLiteral("从文章的开头找"));
    row->addStretch(1);
}

void SearchOptionBoxes::addBox(QCheckBox* box) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    box->setParent(this);
    row->insertWidget(row->count() - 1, box);
}

SearchOptions SearchOptionBoxes::options() const {
    return {wholeWord_->isChecked(), matchCase_->isChecked(), searchUp_->isChecked(),
            fromStart_->isChecked()};
}

void SearchOptionBoxes::setOptions(const SearchOptions& options) {
    wholeWord_->setChecked(options.wholeWord);
    matchCase_->setChecked(options.matchCase);
    searchUp_->setChecked(options.searchUp);
    fromStart_->setChecked(options.fromStart);
}

} // namespace pelora

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "core/editor/GbkUtf16.hpp"

namespace pelora {

QComboBox* makeSearchTextBox(QWidget* parent, const char* name, const QString& hint) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(140);
    box->setToolTip(hint);
    box->setStatusTip(hint);
    return box;
}

void setSearchTextBoxMenu(QComboBox* box, QMenu* menu) {
    QLineEdit* edit = box->lineEdit();
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit, menu](const QPoint& at) { menu->exec(edit->mapToGlobal(at)); });
}

std::string searchTextOf(const QComboBox* box) {
    return utf16ToGbk(box->currentText().toStdU16String());
}

} // namespace pelora
