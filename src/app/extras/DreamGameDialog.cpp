#include "app/extras/DreamGameDialog.hpp"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolTip>

#include "app/extras/EmbossedLabel.hpp"
#include "app/extras/PlainHints.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/HintStyle.hpp"
#include "app/shell/ProgramIcon.hpp"
#include "app/shell/Prompter.hpp"

namespace pelora {
namespace {

constexpr int kClientWidth = 418;
constexpr int kClientHeight = 274;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
// The page book fills the window above the buttons.
const QRect kPageBook(8, 8, kClientWidth - 16, kClientHeight - kButtonHeight - 26);
const QRect kPageArea(0, 0, kPageBook.width() - 4, kPageBook.height() - 4);

// The paragraphs are set with lines 16 pixels apart, as close as the Song
// face's own at 12 pixels: at the stand-in face's wider spacing the last
// line of the introduction would fall below the page.
constexpr int kParagraphLineHeight = 16;

const QColor kPageShadow = Qt::white;
const QColor kResultShadow(208, 208, 208);
const QColor kResultPaper(255, 255, 250);
const QColor kResultInk(0, 0, 128);

// Alone, hints move on after 333 ms instead of the main window's 188 ms.
constexpr int kAloneHintMoveOnMs = 333;

QString text(const std::string& gbk) {
    return fromGbkLines(gbk);
}

void setButtonText(QPushButton* button, const ButtonText& t) {
    button->setText(text(t.caption));
    setPlainHint(button, text(t.hint));
}

} // namespace

DreamGameDialog::DreamGameDialog(QWidget* parent) : QDialog(parent) {
    const DreamTexts& t = dreamTexts();
    setObjectName(QStringLiteral("TLoveHX"));
    setWindowTitle(text(t.caption));
    setFont(songFont(12));
    setFixedSize(kClientWidth, kClientHeight);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("LoveHer"));
    pages_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pages_->setGeometry(kPageBook);
    pages_->addWidget(buildIntroductionPage());
    buildButtons();
}

void DreamGameDialog::buildLaterPages() {
    if (laterPagesBuilt_) {
        return;
    }
    laterPagesBuilt_ = true;
    pages_->addWidget(buildNamePage());
    pages_->addWidget(buildAnswersPage());
    pages_->addWidget(buildResultPage());
    setTabOrder(fields_[static_cast<std::size_t>(DreamField::Eleven)], closeButton_);
    setTabOrder(closeButton_, startButton_);
    setTabOrder(startButton_, helpButton_);
}

QLineEdit* DreamGameDialog::field(DreamField which) {
    buildLaterPages();
    return fields_[static_cast<std::size_t>(which)];
}

QComboBox* DreamGameDialog::pupilKind() {
    buildLaterPages();
    return pupilKind_;
}

QStackedWidget* DreamGameDialog::pages() {
    buildLaterPages();
    return pages_;
}

EmbossedLabel* DreamGameDialog::instruction() {
    buildLaterPages();
    return instruction_;
}

EmbossedLabel* DreamGameDialog::result() {
    buildLaterPages();
    return result_;
}

EmbossedLabel* DreamGameDialog::makeLabel(const QString& caption, QWidget* page, const QRect& place) {
    auto* label = new EmbossedLabel(caption, page);
    label->setShadowColor(kPageShadow);
    label->setGeometry(place);
    return label;
}

QLineEdit* DreamGameDialog::makeField(DreamField which, QWidget* page, const QRect& place) {
    auto* edit = new QLineEdit(page);
    edit->setGeometry(place);
    fields_[static_cast<std::size_t>(which)] = edit;
    // The hint follows the text, so that pointing at a field shows what was
    // typed; an emptied field has none.
    connect(edit, &QLineEdit::textChanged, this, [this, which, edit](const QString& typed) {
        game_.setText(which, toGbk(typed));
        setPlainHint(edit, typed);
    });
    return edit;
}

QWidget* DreamGameDialog::newPage(const char* name) const {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

QWidget* DreamGameDialog::buildIntroductionPage() {
    QWidget* page = newPage("Default");
    auto* intro = makeLabel(text(DreamGame::introduction()), page, kPageArea.adjusted(12, 10, -12, -6));
    intro->setObjectName(QStringLiteral("FirstInfo"));
    intro->setWordWrap(true);
    intro->setLineHeight(kParagraphLineHeight);
    return page;
}

QWidget* DreamGameDialog::buildNamePage() {
    const DreamTexts& t = dreamTexts();
    QWidget* page = newPage("Infomation");
    const int captionLeft = 70;
    const int fieldLeft = 160;
    const int fieldWidth = 180;
    const int rows[] = {52, 96, 140};
    makeLabel(text(t.nameCaption), page, {captionLeft, rows[0] + 4, 88, 18});
    makeLabel(text(t.wishCaption), page, {captionLeft, rows[1] + 4, 88, 18});
    makeLabel(text(t.pupilCaption), page, {captionLeft, rows[2] + 4, 88, 18});

    QLineEdit* name = makeField(DreamField::Yourname, page, {fieldLeft, rows[0], fieldWidth, 24});
    name->setObjectName(QStringLiteral("Yourname"));
    QLineEdit* wish = makeField(DreamField::Dream, page, {fieldLeft, rows[1], fieldWidth, 24});
    wish->setObjectName(QStringLiteral("Dream"));
    // Pointing at the name or the wish puts the caret there.
    for (QLineEdit* edit : {name, wish}) {
        edit->setMouseTracking(true);
        edit->installEventFilter(this);
    }

    pupilKind_ = new QComboBox(page);
    pupilKind_->setObjectName(QStringLiteral("Gender"));
    pupilKind_->setEditable(true);
    pupilKind_->setInsertPolicy(QComboBox::NoInsert);
    pupilKind_->setGeometry(fieldLeft, rows[2], 100, 24);
    for (const std::string& kind : t.pupilKinds) {
        pupilKind_->addItem(text(kind));
    }
    connect(pupilKind_, &QComboBox::editTextChanged, this,
            [this](const QString& typed) { setPlainHint(pupilKind_, typed); });
    pupilKind_->setEditText(text(t.pupilKinds[0]));
    setPlainHint(pupilKind_, text(t.pupilKinds[0]));

    setTabOrder(name, wish);
    setTabOrder(wish, pupilKind_);
    return page;
}

QWidget* DreamGameDialog::buildAnswersPage() {
    const DreamTexts& t = dreamTexts();
    QWidget* page = newPage("TypePage");
    instruction_ = makeLabel({}, page, {12, 10, kPageArea.width() - 24, 44});
    instruction_->setObjectName(QStringLiteral("InfoText"));
    instruction_->setWordWrap(true);
    instruction_->setLineHeight(kParagraphLineHeight);

    // Four columns: 一 to 四, 五 to 八, 九 to 十一. Each number stands over
    // its box, so that the box has the column's width: a name of four
    // characters fits without scrolling.
    static const char* const names[] = {"one",   "two",   "three", "four", "five",  "six",
                                        "seven", "eight", "nine",  "ten",  "eleven"};
    const int columnWidth = (kPageArea.width() - 12) / 4;
    const int labelHeight = 16;
    for (std::size_t i = 0; i < kDreamAnswers.size(); ++i) {
        const int left = 6 + static_cast<int>(i % 4) * columnWidth;
        const int top = 62 + static_cast<int>(i / 4) * 48;
        makeLabel(text(t.fieldLabels[i]), page, {left, top, columnWidth - 6, labelHeight});
        QLineEdit* edit =
            makeField(kDreamAnswers[i], page, {left, top + labelHeight + 2, columnWidth - 6, 24});
        edit->setObjectName(QLatin1String(names[i]));
        setPlainHint(edit, text(t.fieldHints[i]));
    }
    // Down the pairs of each step: the two numbers, the two people, the
    // three relatives or friends, the four songs.
    using F = DreamField;
    const F order[] = {F::One, F::Two,   F::Three, F::Seven, F::Four,  F::Five,
                       F::Six, F::Eight, F::Nine,  F::Ten,   F::Eleven};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(field(order[i - 1]), field(order[i]));
    }
    return page;
}

QWidget* DreamGameDialog::buildResultPage() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Finish"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette paper = scroll->palette();
    paper.setColor(QPalette::Window, kResultPaper);
    paper.setColor(QPalette::WindowText, kResultInk);
    scroll->setPalette(paper);
    scroll->viewport()->setAutoFillBackground(true);

    result_ = new EmbossedLabel;
    result_->setObjectName(QStringLiteral("Success"));
    result_->setWordWrap(true);
    result_->setLineHeight(kParagraphLineHeight);
    result_->setShadowColor(kResultShadow);
    result_->setContentsMargins(12, 10, 12, 10);
    result_->setPalette(paper);
    // The result can be selected and copied.
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    scroll->setWidget(result_);
    return scroll;
}

void DreamGameDialog::buildButtons() {
    const DreamTexts& t = dreamTexts();
    const int top = kClientHeight - 10 - kButtonHeight;
    const int helpLeft = kClientWidth - 8 - kButtonWidth;
    auto make = [this, top](const char* name, int left) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, top, kButtonWidth, kButtonHeight);
        button->setAutoDefault(false);
        return button;
    };
    closeButton_ = make("CloseBtn", helpLeft - 2 * (kButtonWidth + kButtonGap));
    startButton_ = make("StartBtn", helpLeft - (kButtonWidth + kButtonGap));
    helpButton_ = make("HelpBtn", helpLeft);
    setButtonText(closeButton_, t.closeButton);
    setButtonText(helpButton_, t.helpButton);
    showStartButton();
    // Enter in any field moves the game on; Qt would otherwise press the
    // first button, 关闭, and every answer would be lost.
    startButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(startButton_, &QPushButton::clicked, this, &DreamGameDialog::startPressed);
    connect(helpButton_, &QPushButton::clicked, this, &DreamGameDialog::helpPressed);
}

void DreamGameDialog::showStartButton() {
    setButtonText(startButton_, game_.startButton());
}

void DreamGameDialog::startPressed() {
    buildLaterPages();
    const DreamPress press = game_.press();
    if (!press.message.empty()) {
        Prompter::current().beep();
        Prompter::current().message(this, text(dreamTexts().messageCaption), text(press.message),
                                    Prompter::Icon::Information);
    }
    if (press.fieldsEmptied) {
        for (QLineEdit* edit : fields_) {
            edit->clear();
        }
    }
    instruction_->setText(text(game_.instruction()));
    if (press.page == DreamPage::Finish) {
        result_->setText(text(game_.result()));
    }
    pages_->setCurrentIndex(static_cast<int>(press.page));
    showStartButton();
    if (press.focus) {
        field(*press.focus)->setFocus(Qt::OtherFocusReason);
    }
}

void DreamGameDialog::helpPressed() {
    Prompter::current().message(this, text(dreamTexts().helpCaption), text(DreamGame::helpText()),
                                Prompter::Icon::Information);
}

bool DreamGameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* edit = static_cast<QWidget*>(watched);
        if (edit->isEnabled() && edit->isVisible() && !edit->hasFocus()) {
            edit->setFocus(Qt::MouseFocusReason);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DreamGameDialog::open(QWidget* owner) {
    DreamGameDialog game(owner);
    centreOver(&game, owner);
    runDialog(game);
}

int DreamGameDialog::runAlone() {
    // The main window's hint look, with the game's timing.
    HintStyle::installOn(*qApp, kAloneHintMoveOnMs);
    // Its message boxes in the game's Song face too, as in the writing
    // window: one Chinese face for everything shown.
    QApplication::setFont(songFont(12));
    // The program's icon on the game and its message boxes, as in the
    // writing window.
    QApplication::setWindowIcon(programIcon());
    DreamGameDialog game;
    QApplication::setApplicationDisplayName(game.windowTitle());
    // Hints in the game's own face.
    QToolTip::setFont(game.font());
    centreOver(&game, nullptr);
    runDialog(game);
    return 0;
}

} // namespace pelora
