#include "app/tools/IdiomDialog.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "app/tools/ToolWindow.hpp"

namespace pelora {

using tools::qText;

void IdiomDialog::open(const WindowContext& context) {
    IdiomDialog dialog(context, context.owner);
    tools::runToolWindow(dialog, context);
}

IdiomDialog::IdiomDialog(const WindowContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowTitle(qText(IdiomLookup::kTitle));
    setFont(songFont(12));
    LineList lines;
    if (tools::loadEntry(context_, IdiomLookup::kEntryName, lines)) {
        lookup_.load(lines);
        lookup_.setReadings(tools::loadOptionalEntry(context_, IdiomLookup::kReadingsEntryName));
    }
    buildControls();
    tools::keepEnterOffTheButtons(*this);
    nameBox_->setFocus();
    resize(520, 420);
}

void IdiomDialog::buildControls() {
    model_ = new tools::RowListModel(lookup_, this);
    list_ = tools::rowListView(model_, QStringLiteral("CYList"), this);

    nameLabel_ =
        tools::plainLabel(QString::fromStdString(IdiomLookup::modeLabel(IdiomLookup::kByName)), this);
    nameLabel_->setObjectName(QStringLiteral("CYLabel"));
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("CYName"));
    reading_ = tools::plainLabel(QString(), this);
    reading_->setObjectName(QStringLiteral("CYReading"));
    meaning_ = new QPlainTextEdit(this);
    meaning_->setObjectName(QStringLiteral("CYMean"));
    meaning_->setReadOnly(true);
    meaning_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    findMode_ = new QComboBox(this);
    findMode_->setObjectName(QStringLiteral("FindMode"));
    for (int mode = 0; mode < IdiomLookup::kModeCount; ++mode) {
        findMode_->addItem(qText(IdiomLookup::modeCaption(mode)), mode);
    }
    findMode_->setCurrentIndex(lookup_.mode());
    findButton_ = new QPushButton(QStringLiteral("查找"), this);
    findButton_->setObjectName(QStringLiteral("FindBtn"));
    tip_ = tools::plainLabel(qText(IdiomLookup::modeHint(IdiomLookup::kByName)), this);
    tip_->setObjectName(QStringLiteral("TipLabel"));
    tip_->setWordWrap(true);
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("Button1"));
    tools::setPlainHint(okButton_, qText(IdiomLookup::kOkHint));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("Button2"));
    tools::setPlainHint(cancelButton_, QStringLiteral("关闭当前窗口"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(tools::plainLabel(QStringLiteral("成语："), this), 0, 0);
    grid->addWidget(list_, 1, 0, 5, 1);
    grid->addWidget(nameLabel_, 0, 1);
    grid->addWidget(nameBox_, 1, 1);
    grid->addWidget(reading_, 2, 1);
    grid->addWidget(tools::plainLabel(QStringLiteral("成语解释："), this), 3, 1);
    grid->addWidget(meaning_, 4, 1, 2, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(tools::plainLabel(QStringLiteral("查找模式："), this));
    search->addWidget(findMode_);
    search->addWidget(findButton_);
    search->addStretch();
    grid->addLayout(search, 6, 0, 1, 2);
    grid->addWidget(tip_, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 8, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(5, 1);

    connect(findMode_, &QComboBox::currentIndexChanged, this, &IdiomDialog::modeChosen);
    connect(findMode_, &QComboBox::activated, nameBox_, [this] { nameBox_->setFocus(); });
    connect(nameBox_, &QLineEdit::textEdited, this, &IdiomDialog::nameEdited);
    connect(nameBox_, &QLineEdit::returnPressed, this, &IdiomDialog::find);
    connect(findButton_, &QPushButton::clicked, this, &IdiomDialog::find);
    tools::onRowChosen(list_, this, [this](int row) { rowChosen(row); });
    connect(okButton_, &QPushButton::clicked, this,
            [this] { tools::insertAndClose(*this, context_, toGbk(nameBox_->text())); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void IdiomDialog::modeChosen(int index) {
    if (index < 0) {
        return;
    }
    const bool wasNarrowed = lookup_.rows().narrowed();
    lookup_.setMode(index);
    tip_->setText(qText(IdiomLookup::modeHint(index)));
    nameLabel_->setText(QString::fromStdString(IdiomLookup::modeLabel(index)));
    lookup_.narrow(toGbk(nameBox_->text()));
    // The list keeps its selection unless its rows change.
    if (wasNarrowed || lookup_.rows().narrowed()) {
        refreshRows();
        forgetShownIdiom();
    }
}

void IdiomDialog::nameEdited(const QString& text) {
    if (lookup_.mode() == IdiomLookup::kNarrowing) {
        lookup_.narrow(toGbk(text));
        refreshRows();
        forgetShownIdiom();
    }
}

void IdiomDialog::forgetShownIdiom() {
    // The rows changed and none is chosen: the reading and explanation of
    // an idiom that may no longer be listed would read as the new rows'.
    lookup_.show(-1);
    meaning_->clear();
    reading_->clear();
    tools::setPlainHint(list_, QString());
}

void IdiomDialog::refreshRows() {
    model_->refresh();
}

void IdiomDialog::find() {
    const int record = lookup_.find(toGbk(nameBox_->text()));
    if (lookup_.mode() == IdiomLookup::kNarrowing) {
        refreshRows();
    }
    if (record < 0) {
        Prompter::current().message(this, context_.appTitle, qText(IdiomLookup::kNotFound),
                                    Prompter::Icon::Information);
        return;
    }
    list_->setCurrentIndex(model_->index(lookup_.rows().rowOf(record)));
    showIdiom(record);
}

void IdiomDialog::rowChosen(int row) {
    const int record = lookup_.rows().recordAt(row);
    if (record >= 0) {
        showIdiom(record);
    }
}

void IdiomDialog::showIdiom(int record) {
    lookup_.show(record);
    meaning_->setPlainText(fromGbk(lookup_.meaning(record)));
    const QString name = fromGbk(lookup_.name(record));
    tools::setPlainHint(list_, name);
    nameBox_->setText(name);
    reading_->setText(fromGbk(lookup_.reading(record)));
}

} // namespace pelora
