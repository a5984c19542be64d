#include "app/tools/TextBrowserDialog.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "app/tools/ToolWindow.hpp"

namespace pelora {
namespace {

using tools::qText;

// The controls' object names of each kind.
struct KindNames {
    const char* list;
    const char* keyword;
    const char* boxes[3]; // in the order of the kind's boxes
    const char* textBox;
};

const KindNames& namesOf(BrowserKind kind) {
    static const KindNames kNames[] = {
        {"TSList", "TSKeyword", {"TSName", "TSAuthor", "TSFrom"}, "TSText"},
        {"SCList", "SCKeyword", {"SCName", "SCAuthor", nullptr}, "SCMean"},
        {"YQList", "YQKeyword", {"YQName", "YQAuthor", nullptr}, "YQMean"},
        {"MYList", "MYKeyword", {"MYAuthor", nullptr, nullptr}, "MYText"},
    };
    return kNames[static_cast<int>(kind)];
}

} // namespace

void TextBrowserDialog::open(const WindowContext& context, BrowserKind kind) {
    TextBrowserDialog dialog(context, kind, context.owner);
    tools::runToolWindow(dialog, context);
}

TextBrowserDialog::TextBrowserDialog(const WindowContext& context, BrowserKind kind, QWidget* parent)
    : QDialog(parent), context_(context), browser_(kind) {
    setWindowTitle(qText(browser_.info().title));
    setFont(songFont(12));
    LineList lines;
    if (tools::loadEntry(context_, browser_.info().entryName, lines)) {
        browser_.load(lines);
    }
    buildControls();
    tools::keepEnterOffTheButtons(*this);
    keyword_->setFocus();
    resize(640, 460);
}

QLayout* TextBrowserDialog::buildRecordBoxes() {
    const BrowserKindInfo& info = browser_.info();
    const KindNames& names = namesOf(info.kind);
    auto* boxes = new QGridLayout;
    int row = 0;
    for (const BrowserBox& box : info.boxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(names.boxes[row]));
        edit->setReadOnly(true);
        if (box.hintFollowsText) {
            connect(edit, &QLineEdit::textChanged, edit,
                    [edit](const QString& t) { tools::setPlainHint(edit, t); });
        }
        boxes->addWidget(tools::plainLabel(qText(box.label), this), row, 0);
        boxes->addWidget(edit, row, 1);
        boxes_.append(edit);
        ++row;
    }
    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName(QString::fromLatin1(names.textBox));
    textBox_->setReadOnly(true);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    boxes->addWidget(tools::plainLabel(qText(info.textBox.label), this), row, 0, Qt::AlignTop);
    boxes->addWidget(textBox_, row, 1);
    boxes->setRowStretch(row, 1);
    return boxes;
}

void TextBrowserDialog::buildControls() {
    const BrowserKindInfo& info = browser_.info();
    const KindNames& names = namesOf(info.kind);
    model_ = new tools::RowListModel(browser_, this);
    list_ = tools::rowListView(model_, QString::fromLatin1(names.list), this);

    keyword_ = new QLineEdit(this);
    keyword_->setObjectName(QString::fromLatin1(names.keyword));
    findMode_ = new QComboBox(this);
    findMode_->setObjectName(QStringLiteral("FindMode"));
    for (int mode = 0; mode < browser_.modeCount(); ++mode) {
        findMode_->addItem(qText(browser_.modeCaption(mode)), mode);
    }
    findMode_->setCurrentIndex(browser_.mode());
    findButton_ = new QPushButton(QStringLiteral("查找"), this);
    findButton_->setObjectName(QStringLiteral("FindBtn"));
    nextButton_ = new QPushButton(QStringLiteral("下一个"), this);
    nextButton_->setObjectName(QStringLiteral("FindNextBtn"));
    tools::setPlainHint(nextButton_, QStringLiteral("查找下一个"));
    nextButton_->setEnabled(false);
    tip_ = tools::plainLabel(qText(browser_.hint()), this);
    tip_->setObjectName(QStringLiteral("TipLabel"));
    tip_->setWordWrap(true);
    found_ = tools::plainLabel(QString(), this);
    found_->setObjectName(QStringLiteral("FoundLabel"));
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("Button1"));
    tools::setPlainHint(okButton_, qText(info.okHint));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("Button2"));
    tools::setPlainHint(cancelButton_, QStringLiteral("关闭当前窗口"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(tools::plainLabel(qText(info.listLabel), this), 0, 0);
    grid->addWidget(list_, 1, 0);
    grid->addLayout(buildRecordBoxes(), 0, 1, 2, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(tools::plainLabel(QStringLiteral("查找关键字："), this));
    search->addWidget(keyword_, 1);
    search->addWidget(tools::plainLabel(QStringLiteral("查找模式："), this));
    search->addWidget(findMode_);
    search->addWidget(findButton_);
    search->addWidget(nextButton_);
    grid->addLayout(search, 2, 0, 1, 2);
    auto* hints = new QHBoxLayout;
    hints->addWidget(tip_, 1);
    hints->addWidget(found_);
    grid->addLayout(hints, 3, 0, 1, 2);
    grid->addWidget(
        tools::plainLabel(QStringLiteral("点击“下一个”按钮可以查找包含有键字的下一条资料。"), this), 4, 0, 1,
        2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    connect(findMode_, &QComboBox::currentIndexChanged, this, &TextBrowserDialog::modeChosen);
    connect(findMode_, &QComboBox::activated, keyword_, [this] { keyword_->setFocus(); });
    connect(keyword_, &QLineEdit::textChanged, this, &TextBrowserDialog::keywordChanged);
    connect(keyword_, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(findButton_, &QPushButton::clicked, this, [this] { find(false); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { find(true); });
    tools::onRowChosen(list_, this, [this](int row) { rowChosen(row); });
    connect(okButton_, &QPushButton::clicked, this,
            [this] { tools::insertAndClose(*this, context_, browser_.insertion()); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TextBrowserDialog::modeChosen(int index) {
    if (index < 0) {
        return;
    }
    const bool wasNarrowed = browser_.rows().narrowed();
    browser_.setMode(index);
    tip_->setText(qText(browser_.hint()));
    // The list keeps its selection unless its rows change.
    if (wasNarrowed || browser_.rows().narrowed()) {
        refreshRows();
    }
    showFoundCount();
}

void TextBrowserDialog::keywordChanged(const QString& text) {
    const bool wasNarrowed = browser_.rows().narrowed();
    browser_.keywordChanged(toGbk(text));
    nextButton_->setEnabled(browser_.nextEnabled());
    if (wasNarrowed || browser_.rows().narrowed()) {
        refreshRows();
    }
    showFoundCount();
}

void TextBrowserDialog::refreshRows() {
    model_->refresh();
}

void TextBrowserDialog::showFoundCount() {
    const bool fullText = browser_.mode() == browser_.fullTextMode();
    found_->setText(fullText ? qText(kBrowserFoundPrefix) + QString::number(browser_.rowCount()) +
                                   qText(kBrowserFoundSuffix)
                             : QString());
}

void TextBrowserDialog::find(bool next) {
    const TextBrowser::Outcome outcome = browser_.find(toGbk(keyword_->text()), next);
    nextButton_->setEnabled(browser_.nextEnabled());
    if (outcome.record >= 0) {
        list_->setCurrentIndex(model_->index(browser_.rows().rowOf(outcome.record)));
        showRecord(outcome.record);
    }
    if (outcome.endOfScan) {
        Prompter::current().message(this, context_.appTitle, qText(kBrowserEndOfScan),
                                    Prompter::Icon::Information);
    }
}

void TextBrowserDialog::rowChosen(int row) {
    const int record = browser_.rows().recordAt(row);
    if (record >= 0) {
        showRecord(record);
    }
}

void TextBrowserDialog::showRecord(int record) {
    browser_.show(record);
    const BrowserKindInfo& info = browser_.info();
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(fromGbk(browser_.field(record, info.boxes[static_cast<std::size_t>(i)].field)));
        boxes_[i]->setCursorPosition(0);
    }
    textBox_->setPlainText(fromGbk(browser_.field(record, info.textBox.field)));
    tools::setPlainHint(list_, fromGbk(browser_.listHint(record)));
}

} // namespace pelora
