// The dream game window: its pages and buttons, the focus and the messages
// of every step, hints that follow the text, Enter pressing the main
// button, the result as typed, the restart, and the game run alone.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "ExtrasTestSupport.hpp"
#include "app/extras/DreamGameDialog.hpp"
#include "app/extras/EmbossedLabel.hpp"
#include "app/extras/PlainHints.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/HintStyle.hpp"

using namespace pelora;
using F = DreamField;

namespace {

// Turns the game's GBK text into a QString through fromGbkLines, so expected strings come from the
// same tables the dialog shows.
QString u(const std::string& gbk) {
    return fromGbkLines(gbk);
}

// Short name for the game's text table.
const DreamTexts& texts() {
    return dreamTexts();
}

// The names of the fields, as the pupil's Tab key meets them on page 2.
const QStringList kTabOrder = {"one", "two",   "three", "seven", "four",  "five",
                               "six", "eight", "nine",  "ten",   "eleven"};

} // namespace

// Each test gets a new dialog, installed fakes that record prompts and dialog runs, and a fresh
// config folder; the dialog is destroyed before the fakes it may call.
class TestDreamGame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowHasFourPagesAndThreeButtons();
    void openedFromTheMenuItIsCentredOverTheMainWindow();
    void tabGoesThroughTheAnswersStepByStep();
    void hintFollowsTheText_data();
    void hintFollowsTheText();
    void enterPressesTheMainButtonAndNeverCloses();
    void everyMessageIsABeepThenAnInformationBox();
    void stepThreeFocusesTheFirstEmptyField();
    void resultShowsTheAnswersAsTypedAndScrolls();
    void restartEmptiesTheThirteenFieldsButNotThePupilKind();
    void pointingAtTheNameOrWishTakesTheFocus();
    void helpShowsTheThreeParagraphs();
    void labelsAreEmbossed();
    void paragraphsFitTheirPlaces_data();
    void paragraphsFitTheirPlaces();
    // These change the application's style (and title): last.
    void everyControlKeepsTheWindowFontUnderTheHintStyle();
    void aloneItIsTheOnlyWindowAndWritesNothing();
    void everyAnswerBoxShowsAFourCharacterNameWhole();

private:
    // Waits for the window to be active, because the focus checks read QApplication::focusWidget.
    void showGame();
    void fillAll(const QStringList& answers);
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Declared before game_, so even by declaration order the dialog is destroyed before these.
    std::unique_ptr<test::InstalledFakes> fakes_;
    std::unique_ptr<DreamGameDialog> game_;
    std::unique_ptr<QTemporaryDir> config_;
};

void TestDreamGame::init() {
    config_ = std::make_unique<QTemporaryDir>();
    // A fresh config folder lets the alone test check that nothing was written into it.
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    // The fakes are installed before the dialog is built.
    fakes_ = std::make_unique<test::InstalledFakes>();
    game_ = std::make_unique<DreamGameDialog>();
}

void TestDreamGame::cleanup() {
    // Dialog first, then the fakes: the reverse of init.
    game_.reset();
    fakes_.reset();
}

void TestDreamGame::showGame() {
    game_->show();
    // QVERIFY here returns only from the helper; the failure is still recorded, but the calling
    // test continues.
    QVERIFY(QTest::qWaitForWindowActive(game_.get()));
}

// Name and wish, then the eleven answers in the order 一 … 十一, pressing
// through every step.
void TestDreamGame::fillAll(const QStringList& answers) {
    // The first click leaves the introduction for the name and wish page.
    game_->startButton()->click();
    // answers[0] is the name; the wish is always the same text, which the result test looks for in
    // the story.
    game_->field(F::Yourname)->setText(answers.value(0));
    game_->field(F::Dream)->setText(QStringLiteral("当科学家"));
    game_->startButton()->click();
    // kDreamAnswers lists the eleven answer fields in the order 一 to 十一; answers.value gives an
    // empty string past the end, so a short list leaves the rest empty.
    for (int i = 0; i < 11; ++i) {
        game_->field(kDreamAnswers[static_cast<std::size_t>(i)])->setText(answers.value(i + 1));
    }
    // Four clicks reach the result page when every answer is filled; with empty answers the game
    // stays on the typing page and shows a message instead.
    for (int step = 0; step < 4; ++step) {
        game_->startButton()->click();
    }
}

void TestDreamGame::windowHasFourPagesAndThreeButtons() {
    DreamGameDialog& g = *game_;
    QCOMPARE(g.objectName(), QStringLiteral("TLoveHX"));
    QCOMPARE(g.windowTitle(), u(texts().caption));
    QCOMPARE(g.size(), QSize(418, 274));
    QCOMPARE(g.font().pixelSize(), 12);
    QCOMPARE(g.pages()->objectName(), QStringLiteral("LoveHer"));
    QStringList pages;
    for (int i = 0; i < g.pages()->count(); ++i) {
        pages << g.pages()->widget(i)->objectName();
    }
    QCOMPARE(pages, (QStringList{"Default", "Infomation", "TypePage", "Finish"}));
    QCOMPARE(g.pages()->currentIndex(), 0);
    const QList<QPushButton*> buttons = {g.closeButton(), g.startButton(), g.helpButton()};
    QStringList names;
    for (QPushButton* b : buttons) {
        names << b->objectName();
        QCOMPARE(b->size(), QSize(76, 26));
    }
    QCOMPARE(names, (QStringList{"CloseBtn", "StartBtn", "HelpBtn"}));
    // The three buttons run left to right: close, start, help.
    QVERIFY(g.closeButton()->x() < g.startButton()->x() && g.startButton()->x() < g.helpButton()->x());
    QCOMPARE(g.startButton()->text(), u(texts().startButton.caption));
    QCOMPARE(plainHint(g.startButton()), u(texts().startButton.hint));
    QCOMPARE(g.findChild<EmbossedLabel*>(QStringLiteral("FirstInfo"))->text(), u(DreamGame::introduction()));
    QCOMPARE(g.pupilKind()->objectName(), QStringLiteral("Gender"));
    QCOMPARE(g.pupilKind()->currentText(), QStringLiteral("小学生"));
    QCOMPARE(g.pupilKind()->itemText(1), QStringLiteral("中学生"));
    // The pupil kind box's hint is its current text.
    QCOMPARE(plainHint(g.pupilKind()), QStringLiteral("小学生"));
    // Fields three and seven share one hint.
    QCOMPARE(plainHint(g.field(F::Three)), QStringLiteral("在这里输入一位您敬佩的人的名字"));
    QCOMPARE(plainHint(g.field(F::Seven)), QStringLiteral("在这里输入一位您敬佩的人的名字"));
    QCOMPARE(plainHint(g.field(F::Eight)), QStringLiteral("在这里输入您最喜欢的四首歌的名字"));
}

void TestDreamGame::openedFromTheMenuItIsCentredOverTheMainWindow() {
    QWidget owner;
    owner.setGeometry(100, 80, 601, 455);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QRect placed;
    // The fake runner calls the script while the dialog runs, after it has been placed, so the
    // frame geometry is read there.
    fakes_->runner.script = [&](QDialog& d) { placed = d.frameGeometry(); };
    DreamGameDialog::open(&owner);
    // The runner saw exactly one dialog, this one, by its object name.
    QCOMPARE(fakes_->runner.names, QStringList{"TLoveHX"});
    // Centred by the shell's rule; the frames are only known once shown,
    // so the centres may differ by a frame's width.
    const QPoint offset = placed.center() - owner.frameGeometry().center();
    // Allows 3 pixels either way.
    QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void TestDreamGame::tabGoesThroughTheAnswersStepByStep() {
    showGame();
    game_->startButton()->click();
    game_->field(F::Yourname)->setText(QStringLiteral("小明"));
    game_->field(F::Dream)->setText(QStringLiteral("x"));
    game_->startButton()->click();
    // The second click lands the focus on field one.
    QCOMPARE(focused(), game_->field(F::One));
    QStringList met{focused()->objectName()};
    // Starts at 1 because field one was recorded before any Tab.
    for (int i = 1; i < kTabOrder.size(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        met << focused()->objectName();
    }
    QCOMPARE(met, kTabOrder);
}

void TestDreamGame::hintFollowsTheText_data() {
    // The rows cover plain, numeric, blank, markup, entity and empty text: the hint must be the
    // typed text unchanged, never rendered.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name") << "Yourname"
                          << "小明";
    QTest::newRow("wish") << "Dream"
                          << "当一名宇航员";
    QTest::newRow("a number") << "one"
                              << "7";
    QTest::newRow("spaces") << "two"
                            << "   ";
    QTest::newRow("markup stays as typed") << "three"
                                           << "<b>我</b>";
    QTest::newRow("an entity stays as typed") << "eleven"
                                              << "&amp;歌";
    QTest::newRow("emptied") << "seven"
                             << "";
}

void TestDreamGame::hintFollowsTheText() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    auto* edit = game_->pages()->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // A different text first makes the second setText a real change, so the hint is updated even
    // for the empty row.
    edit->setText(QStringLiteral("先写点什么"));
    edit->setText(typed);
    QCOMPARE(plainHint(edit), typed);
    QCOMPARE(edit->statusTip(), typed);
    // Only for empty text is the tooltip checked itself: it must be empty rather than a blank
    // hint.
    if (typed.isEmpty()) {
        QCOMPARE(edit->toolTip(), QString());
    }
    // The pupil kind box follows its text too.
    game_->pupilKind()->setEditText(typed);
    QCOMPARE(plainHint(game_->pupilKind()), typed);
}

void TestDreamGame::enterPressesTheMainButtonAndNeverCloses() {
    showGame();
    game_->startButton()->click();
    QCOMPARE(focused(), game_->field(F::Yourname));
    // Return on the name field acts as the start button: the empty name gives a message and the
    // dialog stays open.
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(game_->isVisible());
    // Two events: the beep, then the information box.
    QCOMPARE(fakes_->prompter.events.size(), 2); // the missing name
    game_->field(F::Yourname)->setText(QStringLiteral("小明"));
    game_->field(F::Dream)->setText(QStringLiteral("x"));
    game_->pupilKind()->setFocus();
    // Keypad Enter on the pupil kind box also presses the start button; the count of two shows it
    // added no item to the box.
    QTest::keyClick(focused(), Qt::Key_Enter);
    QVERIFY(game_->isVisible());
    QCOMPARE(game_->pages()->currentIndex(), 2);
    QCOMPARE(game_->pupilKind()->count(), 2);
    game_->field(F::One)->setText(QStringLiteral("7"));
    game_->field(F::Two)->setText(QStringLiteral("8"));
    // On the typing page Return moves the focus to field three, the next empty one, and keeps the
    // typed answers.
    QTest::keyClick(game_->field(F::Two), Qt::Key_Return);
    QVERIFY(game_->isVisible());
    QCOMPARE(focused(), game_->field(F::Three));
    QCOMPARE(game_->field(F::One)->text(), QStringLiteral("7"));
}

void TestDreamGame::everyMessageIsABeepThenAnInformationBox() {
    const QString caption = u(texts().messageCaption);
    // The first click leaves the introduction; the second, with an empty name, gives the first
    // message.
    game_->startButton()->click();
    game_->startButton()->click();
    // A name of one space is accepted: the next click complains only about the wish.
    game_->field(F::Yourname)->setText(QStringLiteral(" "));
    game_->startButton()->click();
    game_->field(F::Dream)->setText(QStringLiteral("x"));
    game_->startButton()->click();
    // With name and wish set, the fourth click reaches the typing page; the fifth, with no
    // numbers, gives the third message.
    game_->startButton()->click();
    QCOMPARE(fakes_->prompter.events, (QStringList{"beep", caption + ": " + u(texts().missingName), "beep",
                                                   caption + ": " + u(texts().missingWish), "beep",
                                                   caption + ": " + u(texts().missingNumbers)}));
    for (Prompter::Icon icon : fakes_->prompter.icons) {
        QCOMPARE(icon, Prompter::Icon::Information);
    }
    // The instruction still shows the first step's text.
    QCOMPARE(game_->instruction()->text(), u(texts().instructions[0]));
}

void TestDreamGame::stepThreeFocusesTheFirstEmptyField() {
    showGame();
    game_->startButton()->click();
    game_->field(F::Yourname)->setText(QStringLiteral("小明"));
    game_->field(F::Dream)->setText(QStringLiteral("x"));
    game_->startButton()->click();
    // Field five is left empty on purpose; the others of these are filled.
    for (F f : {F::One, F::Two, F::Three, F::Seven, F::Four, F::Six}) {
        game_->field(f)->setText(QStringLiteral("v"));
    }
    game_->startButton()->click();
    game_->startButton()->click();
    // Two clicks bring the instruction to step three's text.
    QCOMPARE(game_->instruction()->text(), u(texts().instructions[2]));
    game_->startButton()->click();
    QCOMPARE(fakes_->prompter.events.last(), u(texts().messageCaption) + ": " + u(texts().instructions[2]));
    // The third click repeats that instruction as a message and focuses field five, the empty one.
    QCOMPARE(focused(), game_->field(F::Five));
}

void TestDreamGame::resultShowsTheAnswersAsTypedAndScrolls() {
    showGame();
    const QStringList answers = {
        "<b>我", "1",      "2",      "王老师",         "表哥", "外婆",
        "小林",  "王老师", "小星星", "让我们荡起双桨", "  ",   QString(60, QChar(0x6b4c))};
    fillAll(answers);
    QCOMPARE(game_->pages()->currentIndex(), 3);
    // fields[0] and fields[1] take the name and the wish; each answer goes to the index of its own
    // field through kDreamAnswers.
    std::array<std::string, kDreamFieldCount> fields;
    fields[0] = toGbk(answers[0]);
    fields[1] = toGbk(QStringLiteral("当科学家"));
    for (int i = 0; i < 11; ++i) {
        fields[static_cast<std::size_t>(kDreamAnswers[static_cast<std::size_t>(i)])] = toGbk(answers[i + 1]);
    }
    EmbossedLabel* result = game_->result();
    QCOMPARE(result->text(), u(DreamGame::buildResult(fields)));
    // The markup opens the story untouched, followed by a full-width comma.
    QVERIFY(result->text().startsWith(QStringLiteral("<b>我，")));
    // The wish the pupil wrote stands in the story.
    QVERIFY(result->text().contains(QStringLiteral("你的心愿“当科学家”实现的那一天")));
    QCOMPARE(result->textFormat(), Qt::PlainText);
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Too long for the page: it scrolls instead of being cut off.
    auto* scroll = qobject_cast<QScrollArea*>(game_->pages()->widget(3));
    QVERIFY(scroll);
    // QTRY_VERIFY waits for the layout to give the label at least the height its text needs at its
    // width.
    QTRY_VERIFY(result->height() >= result->heightForWidth(result->width()));
    QVERIFY(result->height() > scroll->viewport()->height());
    // ... and the scrolling ends with the text, not in empty paper below it.
    QCOMPARE(result->height(), result->heightForWidth(result->width()));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(game_->startButton()->text(), u(texts().againButton.caption));
}

void TestDreamGame::restartEmptiesTheThirteenFieldsButNotThePupilKind() {
    // The second kind is chosen before the run; it must survive the restart.
    game_->pupilKind()->setCurrentIndex(1);
    fillAll({"小明", "1", "2", "a", "b", "c", "d", "e", "f", "g", "h", "i"});
    QCOMPARE(game_->pages()->currentIndex(), 3);
    game_->startButton()->click();
    QCOMPARE(game_->pages()->currentIndex(), 0);
    // All 13 fields, name and wish included, lose their text and their tooltip.
    for (int f = 0; f < kDreamFieldCount; ++f) {
        QLineEdit* edit = game_->field(static_cast<F>(f));
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->toolTip(), QString());
    }
    QCOMPARE(game_->pupilKind()->currentText(), QStringLiteral("中学生"));
    QCOMPARE(game_->startButton()->text(), u(texts().restartButton.caption));
    QCOMPARE(plainHint(game_->startButton()), u(texts().restartButton.hint));
    // The next run starts at step 1 again.
    fillAll({"小红", "3"});
    QCOMPARE(game_->pages()->currentIndex(), 2);
    QCOMPARE(game_->game().step(), 1);
    QCOMPARE(game_->instruction()->text(), u(texts().instructions[0]));
}

void TestDreamGame::pointingAtTheNameOrWishTakesTheFocus() {
    showGame();
    game_->startButton()->click();
    QLineEdit* name = game_->field(F::Yourname);
    QLineEdit* wish = game_->field(F::Dream);
    // Mouse tracking lets a plain move, with no button held, reach these fields.
    QVERIFY(name->hasMouseTracking() && wish->hasMouseTracking());
    QCOMPARE(focused(), name);
    for (QLineEdit* edit : {wish, name}) {
        const QPointF at(5, 5);
        // A synthetic move at local point (5,5), with its global position mapped from it.
        QMouseEvent move(QEvent::MouseMove, at, edit->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QCOMPARE(focused(), edit);
    }
    // A disabled field cannot take it.
    wish->setEnabled(false);
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, wish->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(wish, &move);
    // The disabled wish field ignores the move, so the focus stays on the name.
    QCOMPARE(focused(), name);
}

void TestDreamGame::helpShowsTheThreeParagraphs() {
    game_->helpButton()->click();
    const auto& g = texts().helpParagraphs;
    QCOMPARE(fakes_->prompter.events,
             QStringList{u(texts().helpCaption) + ": " + u(g[0]) + "\n" + u(g[1]) + "\n" + u(g[2])});
    QCOMPARE(fakes_->prompter.icons.front(), Prompter::Icon::Information);
}

void TestDreamGame::labelsAreEmbossed() {
    // Black text on white with a red copy behind it: the copy shows one
    // pixel right of and below the text's own pixels.
    EmbossedLabel label(QStringLiteral("一"));
    // An opaque white background makes any strongly red pixel the shadow.
    label.setAutoFillBackground(true);
    QPalette p = label.palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(p);
    label.setShadowColor(Qt::red);
    label.resize(label.sizeHint());
    const QImage image = label.grab().toImage();
    bool shadowSeen = false;
    bool shadowBelowRightOfText = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red above 200 with green and blue below 80 leaves out anti-aliased mixes with black
            // or white.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                shadowSeen = true;
                // Pure shadow pixels never lie at the top-left corner.
                shadowBelowRightOfText = shadowBelowRightOfText && (x > 0 || y > 0);
            }
        }
    }
    QVERIFY(shadowSeen);
    QVERIFY(shadowBelowRightOfText);
    // setText replaces the text as on a plain label.
    label.setText(QStringLiteral("二"));
    QCOMPARE(label.text(), QStringLiteral("二"));
    // The instruction label's shadow is white; the result's is some other colour.
    QCOMPARE(game_->instruction()->shadowColor(), QColor(Qt::white));
    QVERIFY(game_->result()->shadowColor() != QColor(Qt::white));
}

void TestDreamGame::paragraphsFitTheirPlaces_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("introduction") << "FirstInfo" << u(DreamGame::introduction());
    // Row names for the instruction texts, taken by position.
    const char* const steps[] = {"step 1", "step 2", "step 3", "step 4"};
    for (std::size_t i = 0; i < texts().instructions.size(); ++i) {
        QTest::newRow(steps[i]) << "InfoText" << u(texts().instructions[i]);
    }
}

void TestDreamGame::paragraphsFitTheirPlaces() {
    // The whole text stands inside its label, in the window's face: no
    // last line below the page.
    QFETCH(QString, label);
    QFETCH(QString, text);
    game_->pages();
    auto* paragraphs = game_->findChild<EmbossedLabel*>(label);
    QVERIFY(paragraphs != nullptr);
    // Each text is set on its own label, and the height it needs at the label's width must fit in
    // the height it has.
    paragraphs->setText(text);
    QVERIFY2(paragraphs->heightForWidth(paragraphs->width()) <= paragraphs->height(),
             qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                            .arg(label)
                            .arg(paragraphs->heightForWidth(paragraphs->width()))
                            .arg(paragraphs->height())));
}

void TestDreamGame::everyControlKeepsTheWindowFontUnderTheHintStyle() {
    // Under the hints' style every text the pupil reads on the four pages
    // and the buttons is in the window's Song face.
    HintStyle::installOn(*qApp);
    // Replaces the dialog from init, which was built before the style.
    game_ = std::make_unique<DreamGameDialog>();
    showGame();
    game_->pages();
    QCOMPARE(game_->font().families(), songFont(12).families());
    // The helper lists every control not in the window's face; the joined list must be empty.
    QCOMPARE(test::controlsOutsideTheWindowFace(*game_).join(QLatin1Char(';')), QString());
}

void TestDreamGame::aloneItIsTheOnlyWindowAndWritesNothing() {
    // The dialog from init is destroyed, so it cannot appear among the visible windows.
    game_.reset();
    QStringList visible;
    int moveOnMs = 0;
    int wakeUpMs = 0;
    QString title;
    QStringList hintFamilies;
    bool programIcon = false;
    // The fake runner calls this while runAlone's dialog runs, capturing what the application
    // looks like at that moment.
    fakes_->runner.script = [&](QDialog& game) {
        // The same icon, by cacheKey, as the application's, and not an empty image at 32 pixels.
        programIcon = game.windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() &&
                      !game.windowIcon().pixmap(32, 32).isNull();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                visible << w->objectName();
            }
        }
        moveOnMs = QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay);
        wakeUpMs = QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
        title = QApplication::applicationDisplayName();
        hintFamilies = QToolTip::font().families();
    };
    // runAlone returns 0.
    QCOMPARE(DreamGameDialog::runAlone(), 0);
    QCOMPARE(visible, QStringList{"TLoveHX"});
    QCOMPARE(title, u(texts().caption));
    // The tooltip delays and the hint font are read from the application while the game runs
    // alone.
    QCOMPARE(wakeUpMs, 88);
    QCOMPARE(moveOnMs, 333);
    QCOMPARE(hintFamilies, songFont(12).families());
    // Alone, the game carries the program's icon, not the desktop's generic one.
    QVERIFY(programIcon);
    // The config folder is still empty after the run.
    QCOMPARE(QDir(config_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A four-character name (司马相如) typed into a box: its first character
// stays in view.
void TestDreamGame::everyAnswerBoxShowsAFourCharacterNameWhole() {
    showGame();
    // Name and wish are filled before leaving the introduction, so the two clicks go straight to
    // the typing page.
    game_->field(DreamField::Yourname)->setText(QStringLiteral("欧阳小明"));
    game_->field(DreamField::Dream)->setText(QStringLiteral("当科学家"));
    game_->startButton()->click();
    game_->startButton()->click();
    QCOMPARE(game_->pages()->currentIndex(), int(DreamPage::TypePage));
    for (const DreamField f : kDreamAnswers) {
        QLineEdit* box = game_->field(f);
        box->setText(QStringLiteral("司马相如"));
        // end(false) moves the cursor to the end without selecting, which would scroll a box too
        // narrow for the name so its start left view.
        box->end(false);
        const QPoint firstCharacter(box->contentsRect().left() + 4, box->height() / 2);
        // The point just inside the left edge must still map to cursor position 0.
        QVERIFY2(box->cursorPositionAt(firstCharacter) == 0, qPrintable(box->objectName()));
    }
}

// QTEST_MAIN provides main with a QApplication for the dialog's widgets.
QTEST_MAIN(TestDreamGame)
#include "tst_dreamgame.moc"
