// The editor's commands in the main window: the 格式 bar and its
// synchronisation, the find and replace bars, the edit items, template
// mode, and the command table as a whole.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <fstream>

#include "app/MainWindow.hpp"
#include "app/catalogue/SelectorPanel.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/document/DocumentActions.hpp"
#include "app/editor/ColorButton.hpp"
#include "app/editor/FindBar.hpp"
#include "app/editor/FontNameBox.hpp"
#include "app/editor/FormatToolBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/editor/SearchCommands.hpp"
#include "app/editor/SearchOptionBoxes.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/VyVP.hpp"
#include "core/document/DocumentSession.hpp"
#include "core/text/Gbk.hpp"

using namespace pelora;

namespace {

// Converts a test string to the GBK bytes the editor stores, by way of UTF-8. The converter's
// result is dereferenced as it comes, so every caller here passes only Chinese and ASCII text.
std::string gbk(const QString& text) {
    return *utf8ToGbk(text.toStdString());
}

// Reads the editor back through the lossy GBK decoder, so tests can compare against ordinary
// string literals written with CRLF line breaks.
QString text(const RichEditor* e) {
    return QString::fromStdString(gbkToUtf8Lossy(e->getPlainText()));
}

// Records what the window reports instead of showing dialogs. It is installed in init, and its
// lists and counter let each test check messages, questions and beeps afterwards.
class RecordingPrompter : public Prompter {
public:
    // Caption and text are joined with a colon and a space, so the expected messages below begin
    // with the window's caption.
    void message(QWidget*, const QString& caption, const QString& text, Icon) override {
        messages << caption + QStringLiteral(": ") + text;
    }
    // Every yes/no question is answered No.
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    // Records "text|buttons|default"; answers from the queue, the last
    // button when it is empty.
    int choose(QWidget*, const QString&, const QString& text, Icon, const QStringList& buttons,
               int defaultButton) override {
        // The first arg fills %1 and %2 together and the second fills %3. For example, text
        // "要替换吗？", buttons {替换, 取消} and default 1 become "要替换吗？|替换,取消|1".
        choices << QStringLiteral("%1|%2|%3").arg(text, buttons.join(QLatin1Char(','))).arg(defaultButton);
        // Queued answers are used in the order the questions come. With two buttons and an empty
        // queue, the answer is 1, the last button.
        return choiceAnswers.isEmpty() ? static_cast<int>(buttons.size()) - 1 : choiceAnswers.takeFirst();
    }
    // Counting lets replaceAll and fromTheStartAfterAFailure tell a failed search, which beeps
    // once, from a successful one, which does not beep.
    void beep() override { ++beeps; }
    QStringList messages;
    QStringList choices;
    // Filled by a test before it acts; each question takes one entry from the front.
    QList<int> choiceAnswers;
    int beeps = 0;
};

} // namespace

// QtTest runs each private slot between init and cleanup, so every test gets a new window and a
// freshly reset prompter.
class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startShowsTheCaretTheSizeAndTheFontName();
    void boldWithNothingSelectedTurnsAllPlainTextBold();
    void sizeBoxAfterSynchronisation();
    void defaultColourMakesTheTextBlack();
    void caretPanelFollowsTheSelectionEnd();

    // Each _data slot adds rows, and QtTest runs the slot of the same name once per row, reading
    // the columns with QFETCH.
    void findBarOptions_data();
    void findBarOptions();
    void fromTheStartAfterAFailure();
    void notFoundBoxGivesTheFocusBackToTheFindBox();
    void failedUpwardSearchUnticksSearchUp();
    void f3WithAnEmptyFindBoxDoesNothing();
    void replaceAll_data();
    void replaceAll();
    void replaceAllWholeWordAndCase();
    void styleKeysPressTheStyleButtons_data();
    void styleKeysPressTheStyleButtons();
    void escapeClosesTheBarAndReturnsToTheEditor_data();
    void escapeClosesTheBarAndReturnsToTheEditor();
    void newDocumentShowsItsFontOnTheBar();
    void replaceStepsFromMatchToMatch();
    void menuItemsShowOneBarAtATime();
    void deleteKeyDeletesInTheBoxesAndOnlySelectionsInTheEditor();
    void editItemsFollowTheFocusedControl();

    void templateFillsTheEditorWithItsTitleCentred();
    void templateWithAMissingPart();
    void undoTakesBackATemplate();
    void templateAsksBeforeReplacingOwnWriting_data();
    void templateAsksBeforeReplacingOwnWriting();
    void statusPanelNamesTheTemplateJustChosen();

    void commandTableItems_data();
    void commandTableItems();
    void menusHaveTheirItemsInOrder();
    void everyMenuItemCanBeClicked();

private:
    // Builds the template library archive inside data_ from file names and their byte contents.
    void makeLibrary(const QList<QPair<QString, QByteArray>>& entries);
    // Drives the find bar the way a pupil does: text, then options, then the 查找下一处 button.
    void find(const QString& what, const SearchOptions& options);
    void setEditorText(const QString& t);

    // Its path becomes XDG_CONFIG_HOME, so any settings the window writes go to a directory that
    // is new for each test.
    std::unique_ptr<QTemporaryDir> config_;
    // Its path becomes PELORA_DATA_DIR. It holds the library archive and, in one test, the essay
    // file that is opened.
    std::unique_ptr<QTemporaryDir> data_;
    RecordingPrompter prompter_;
    // The prompter installed before init, put back in cleanup.
    Prompter* previous_ = nullptr;
    std::unique_ptr<MainWindow> w_;
};

// The environment variables and the prompter are set before the window is constructed, so anything
// the window reads while starting already sees the temporary directories and the recording
// prompter.
void TestEditorWindow::init() {
    config_ = std::make_unique<QTemporaryDir>();
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qputenv("PELORA_DATA_DIR", data_->path().toUtf8());
    // The fixture object lives across all tests, so this assignment clears the messages, choices,
    // queued answers and beep count left by the previous test.
    prompter_ = RecordingPrompter();
    previous_ = Prompter::install(&prompter_);
    // Template file contents must be GBK bytes, like the editor's own text.
    const auto line = [](const char* t) { return QByteArray::fromStdString(gbk(QString::fromUtf8(t))); };
    // The file names are split on hyphens into part, genre, theme, category and title. Five files
    // make two templates: 我的妈妈 has 段落, 开头 and 结尾, while 缺开头 has no 开头. The template tests expect
    // exactly these two list rows.
    makeLibrary({{QStringLiteral("段落-记叙文-记人-家庭-我的妈妈.txt"), line("M1\r\nM2\r\n")},
                 {QStringLiteral("开头-记叙文-记人-家庭-我的妈妈.txt"), line("O\r\n")},
                 {QStringLiteral("结尾-记叙文-记人-家庭-我的妈妈.txt"), line("C\r\n")},
                 {QStringLiteral("段落-记叙文-记人-家庭-缺开头.txt"), line("中间\r\n")},
                 {QStringLiteral("结尾-记叙文-记人-家庭-缺开头.txt"), line("结尾\r\n")}});
    // Built only after the library exists in data_.
    w_ = std::make_unique<MainWindow>();
    w_->setAutoLoadDayTip(false);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->activateWindow();
}

// The window is destroyed before the old prompter is restored, so anything it reports while
// closing still goes to prompter_.
void TestEditorWindow::cleanup() {
    w_.reset();
    Prompter::install(previous_);
    qunsetenv("PELORA_DATA_DIR");
}

// Each entry is written as a real file in a scratch directory, and the list of paths is then added
// to the archive in one call.
void TestEditorWindow::makeLibrary(const QList<QPair<QString, QByteArray>>& entries) {
    // Deleted when the function returns, which is after addFiles has received the paths.
    QTemporaryDir sources;
    const std::string archive = (data_->path() + QStringLiteral("/Pelora.VYL")).toStdString();
    // Creates an empty file at the archive path, truncating any old one, so openArchive is given a
    // file that exists.
    std::ofstream(archive).close();
    VyVP writer;
    writer.openArchive(archive);
    std::vector<std::string> files;
    for (const auto& [name, bytes] : entries) {
        const QString path = sources.path() + QLatin1Char('/') + name;
        QFile f(path);
        // A failed QVERIFY here records the failure and returns from makeLibrary only; init then
        // carries on building the window.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile is destroyed at the end of each iteration, which closes and flushes it before
        // addFiles reads the path.
        f.write(bytes);
        files.push_back(path.toStdString());
    }
    writer.addFiles(files);
}

// Clears the modified flag, so the text counts as unchanged for any command that checks it. The
// template questions below depend on this.
void TestEditorWindow::setEditorText(const QString& t) {
    w_->richEditor()->setPlainText(gbk(t));
    w_->richEditor()->setModified(false);
}

// SearchOptions is replaced as a whole. Fields a caller leaves out of the designated initialiser
// take their defaults.
void TestEditorWindow::find(const QString& what, const SearchOptions& options) {
    w_->findBar()->findTextEdit()->setEditText(what);
    w_->findBar()->setOptions(options);
    w_->findBar()->findNextBtn()->click();
}

// --- The 格式 bar ------------------------------------------------------------

void TestEditorWindow::startShowsTheCaretTheSizeAndTheFontName() {
    // statusText(1) is the caret panel. Each number is right-aligned in five characters: row 1 is
    // four spaces and then 1.
    QCOMPARE(w_->statusText(1), QStringLiteral("    1 行    1 列"));
    QCOMPARE(w_->formatBar()->fontSizeBox()->currentText(), QStringLiteral("11"));
    QCOMPARE(w_->formatBar()->fontNameBox()->currentText(), QStringLiteral("宋体"));
    QVERIFY(w_->formatBar()->leftAlignItem()->isChecked());
}

void TestEditorWindow::boldWithNothingSelectedTurnsAllPlainTextBold() {
    // In GBK, 春 takes bytes 0–1, 天 2–3, the line break 4–5, 夏 6–7 and 天 8–9. The caret at 4
    // therefore selects nothing.
    setEditorText(QStringLiteral("春天\r\n夏天"));
    RichEditor* e = w_->richEditor();
    e->setSelection(4, 4);
    w_->formatBar()->boldItem()->trigger();
    QVERIFY(w_->formatBar()->boldItem()->isChecked());
    // Each position starts a two-byte character, so every character of both lines is checked for
    // bold.
    for (int pos : {0, 2, 6, 8}) {
        e->setSelection(pos, pos + 2);
        QVERIFY2(e->charFormat(FormatTarget::Selection).style.bold, qPrintable(QString::number(pos)));
    }
    QVERIFY(w_->formatBar()->boldItem()->isChecked());
}

void TestEditorWindow::sizeBoxAfterSynchronisation() {
    setEditorText(QStringLiteral("abcdef"));
    RichEditor* e = w_->richEditor();
    QComboBox* box = w_->formatBar()->fontSizeBox();
    CharFormat f;
    for (int points : {9, 13}) {
        // Moving to an empty selection and back changes the selection twice, so the size box is
        // filled again from the text rather than kept from the last setting.
        e->setSelection(0, 3);
        f.points = points;
        e->setCharFormat(FormatTarget::Selection, f, kFontSize);
        e->setSelection(3, 3);
        e->setSelection(0, 3);
        // Both 9 and 13 points come back in the box as 小五.
        QCOMPARE(box->currentText(), QStringLiteral("小五"));
    }
    // 八号 is 5 points; the next synchronisation shows it as 七号.
    e->setSelection(0, 3);
    // Emitting activated acts like the pupil picking 八号 from the list; findText gives its row.
    emit box->activated(box->findText(QStringLiteral("八号")));
    // A different selection makes the bar synchronise again. The text holds 5 points, which the
    // box then names 七号.
    e->setSelection(0, 2);
    QCOMPARE(e->charFormat(FormatTarget::Selection).points, 5);
    QCOMPARE(box->currentText(), QStringLiteral("七号"));
}

void TestEditorWindow::defaultColourMakesTheTextBlack() {
    setEditorText(QStringLiteral("abc"));
    RichEditor* e = w_->richEditor();
    e->setSelection(0, 3);
    w_->formatBar()->colorButton()->pickColour(Qt::red);
    // Red from the colour button arrives as the Rgb triple 255, 0, 0.
    QVERIFY(e->charFormat(FormatTarget::Selection).colour == (Rgb{255, 0, 0}));
    w_->formatBar()->colorButton()->pickDefaultColour();
    QVERIFY(e->charFormat(FormatTarget::Selection).colour == (Rgb{0, 0, 0}));
}

void TestEditorWindow::caretPanelFollowsTheSelectionEnd() {
    // Positions count bytes; the panel's column counts characters: byte 2
    // follows 第, byte 12 follows ab第.
    setEditorText(QStringLiteral("第一行\r\nab第二行"));
    // Byte 2 falls just after 第, so the caret panel shows column 2.
    w_->richEditor()->setSelection(2, 2);
    QCOMPARE(w_->statusText(1), QStringLiteral("    1 行    2 列"));
    // A selection shows its end, whichever way it was made.
    w_->richEditor()->setSelection(12, 2);
    QCOMPARE(w_->statusText(1), QStringLiteral("    2 行    4 列"));
    w_->richEditor()->setSelection(2, 12);
    QCOMPARE(w_->statusText(1), QStringLiteral("    2 行    4 列"));
}

// --- Find and replace -----------------------------------------------------

void TestEditorWindow::findBarOptions_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    // start is the byte offset of the expected match; the selection then ends start plus the GBK
    // length of what.
    QTest::addColumn<int>("start");
    QTest::newRow("part of a word") << "xabc abc"
                                    << "abc" << false << false << 1;
    QTest::newRow("whole word") << "xabc abc"
                                << "abc" << true << false << 5;
    // Bytes x 0, . 1, break 2–3, so abc starts at byte 4.
    QTest::newRow("whole word after a break") << "x.\r\nabc"
                                              << "abc" << true << false << 4;
    QTest::newRow("letter case ignored") << "xx Abc ABC"
                                         << "ABC" << false << false << 3;
    QTest::newRow("match case") << "xx Abc ABC"
                                << "ABC" << false << true << 7;
    // 春 0, 天 2, 的 4, so 春风 starts at byte 6.
    QTest::newRow("chinese") << "春天的春风"
                             << "春风" << false << false << 6;
}

void TestEditorWindow::findBarOptions() {
    QFETCH(QString, content);
    QFETCH(QString, what);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(int, start);
    setEditorText(content);
    find(what, {.wholeWord = wholeWord, .matchCase = matchCase});
    // Measured in GBK bytes: 春风 gives 4, so the chinese row expects the selection 6 to 10.
    const int length = static_cast<int>(gbk(what).size());
    QCOMPARE(w_->richEditor()->selection(), (Selection{start, start + length}));
    // A search that succeeds reports nothing.
    QVERIFY(prompter_.messages.isEmpty());
}

void TestEditorWindow::fromTheStartAfterAFailure() {
    setEditorText(QStringLiteral("abc abc"));
    find(QStringLiteral("abc"), {});
    // FindNext is the F3 item. After the first search selected 0 to 3, it goes on from the
    // selection end.
    w_->commands()->action(Command::FindNext)->trigger();
    QCOMPARE(w_->richEditor()->selection(), (Selection{4, 7}));
    w_->commands()->action(Command::FindNext)->trigger();
    // Past the last match there is no wrap. One message and one beep are given, and 从头 is ticked
    // for the next try.
    QCOMPARE(prompter_.messages, QStringList{QStringLiteral("佩罗拉: 找不到“abc”")});
    QCOMPARE(prompter_.beeps, 1);
    QVERIFY(w_->findBar()->optionBoxes()->fromStart()->isChecked());
    // F3 works with the bar hidden.
    QVERIFY(w_->findPanel()->isHidden());
    // With 从头 ticked, the search starts again at byte 0 and unticks the box afterwards.
    w_->commands()->action(Command::FindNext)->trigger();
    QCOMPARE(w_->richEditor()->selection(), (Selection{0, 3}));
    QVERIFY(!w_->findBar()->optionBoxes()->fromStart()->isChecked());
}

// Ctrl+F, cat (the input method's text is typed as letters here), Enter
// (found), Enter (not found: the box), Enter (closes the box), Enter:
// still in the find box, the essay unchanged. The box is
// a real one, closed by its own key, and the window is activated again
// afterwards as a window manager does.
void TestEditorWindow::notFoundBoxGivesTheFocusBackToTheFindBox() {
    setEditorText(QStringLiteral("小猫cat睡了。"));
    // The test-wide prompter is put back so that a real, modal message box appears.
    Prompter::install(previous_);
    // The recording prompter is installed again however the test function returns, including after
    // a failed check.
    const auto recordAgain = qScopeGuard([this] { Prompter::install(&prompter_); });
    RichEditor* e = w_->richEditor();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F, Qt::ControlModifier);
    QComboBox* findBox = w_->findBar()->findTextEdit();
    // The focus may land on the combo box itself or on its line edit child, so either counts.
    QTRY_VERIFY(findBox->isAncestorOf(QApplication::focusWidget()) || findBox->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cat"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 小猫 takes bytes 0 to 3, so cat is found at 4 to 7.
    QCOMPARE(e->selection(), (Selection{4, 7}));
    int boxes = 0;
    // The message box runs its own event loop. This timer fires inside that loop, presses Return
    // on whatever modal widget is active, and counts the boxes it closes.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++boxes;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    closer.start(10);
    // The third Enter finds nothing past cat, so the box opens. keyClick returns only after the
    // timer has closed it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Exactly one box is expected for that one failed search.
    QCOMPARE(boxes, 1);
    w_->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == w_.get());
    // The focus comes back from the event loop, after the activation.
    QTRY_VERIFY(findBox->isAncestorOf(QApplication::focusWidget()) || findBox->hasFocus());
    // The fourth Enter must not replace or insert anything in the essay.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    closer.stop();
    QCOMPARE(text(e), QStringLiteral("小猫cat睡了。"));
    QTRY_VERIFY(findBox->isAncestorOf(QApplication::focusWidget()) || findBox->hasFocus());
}

void TestEditorWindow::failedUpwardSearchUnticksSearchUp() {
    setEditorText(QStringLiteral("abc abc"));
    // The caret sits inside the first abc, so an upward search finds no whole match before it.
    w_->richEditor()->setSelection(2, 2);
    find(QStringLiteral("abc"), {.searchUp = true});
    QCOMPARE(prompter_.messages.size(), 1);
    // After the failure, 向上 is unticked and 从头 is ticked instead.
    QVERIFY(!w_->findBar()->optionBoxes()->searchUp()->isChecked());
    QVERIFY(w_->findBar()->optionBoxes()->fromStart()->isChecked());
}

void TestEditorWindow::f3WithAnEmptyFindBoxDoesNothing() {
    setEditorText(QStringLiteral("abc"));
    // The text goes into the replace bar's boxes, so the find bar's own box stays empty and F3 has
    // nothing to look for.
    w_->replaceBar()->findTextEdit()->setEditText(QStringLiteral("abc"));
    w_->replaceBar()->replaceTextEdit()->setEditText(QStringLiteral("x"));
    w_->commands()->action(Command::FindNext)->trigger();
    QCOMPARE(w_->richEditor()->selection(), (Selection{0, 0}));
    QVERIFY(prompter_.messages.isEmpty());
    QCOMPARE(text(w_->richEditor()), QStringLiteral("abc"));
}

void TestEditorWindow::replaceAll_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("anchor"); // the selection before (bytes)
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("inSelection");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    // The selection expected afterwards, again as anchor and caret in bytes.
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("caretAfter");
    // 春眠春晓春风: 春 at bytes 0, 4 and 8.
    QTest::newRow("caret at the top") << "春"
                                      << "夏" << 0 << 0 << false << "夏眠夏晓夏风"
                                      << "已替换 3 处" << 0 << 0;
    QTest::newRow("caret at the end") << "春"
                                      << "夏" << 12 << 12 << false << "夏眠夏晓夏风"
                                      << "已替换 3 处" << 12 << 12;
    QTest::newRow("caret after the second") << "春"
                                            << "夏" << 6 << 6 << false << "夏眠夏晓夏风"
                                            << "已替换 3 处" << 6 << 6;
    // The caret at 6 follows the second 春. Two matches before it each grow by 2 bytes, so it moves
    // to 10.
    QTest::newRow("longer, the caret moves with its text")
        << "春"
        << "春天" << 6 << 6 << false << "春天眠春天晓春天风"
        << "已替换 3 处" << 10 << 10;
    // 春眠 covers bytes 0 to 4. The caret at 2 lies inside it and ends after 冬, at byte 2.
    QTest::newRow("caret inside a match goes after its replacement")
        << "春眠"
        << "冬" << 2 << 2 << false << "冬春晓春风"
        << "已替换 1 处" << 2 << 2;
    QTest::newRow("replacement holding the find text") << "春"
                                                       << "春春" << 0 << 0 << false << "春春眠春春晓春春风"
                                                       << "已替换 3 处" << 0 << 0;
    // Three 2-byte deletions before the caret at 12 bring it to 6.
    QTest::newRow("empty replacement deletes") << "春"
                                               << "" << 12 << 12 << false << "眠晓风"
                                               << "已替换 3 处" << 6 << 6;
    // The selection from 4 to 12 holds the 春 at 4 and at 8. The replacements keep their length, so
    // the selection stays 12 to 4.
    QTest::newRow("the selection only") << "春"
                                        << "夏" << 12 << 4 << true << "春眠夏晓夏风"
                                        << "已替换 2 处" << 12 << 4;
    // 在选区内 is ticked, but the selection is empty, so nothing matches.
    QTest::newRow("the box without a selection") << "春"
                                                 << "夏" << 12 << 12 << true << "春眠春晓春风"
                                                 << "没有找到“春”" << 12 << 12;
    QTest::newRow("none in the text") << "小猫"
                                      << "小狗" << 12 << 12 << false << "春眠春晓春风"
                                      << "没有找到“小猫”" << 12 << 12;
}

// 全部替换 replaces in the whole text wherever the caret is (or in the
// selection, when its box is ticked), says how often, leaves the caret on
// its text and is one undo step.
void TestEditorWindow::replaceAll() {
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(bool, inSelection);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(int, anchorAfter);
    QFETCH(int, caretAfter);
    setEditorText(QStringLiteral("春眠春晓春风"));
    RichEditor* e = w_->richEditor();
    e->setSelection(anchor, caret);
    ReplaceBar* bar = w_->replaceBar();
    bar->findTextEdit()->setEditText(find);
    bar->replaceTextEdit()->setEditText(replacement);
    bar->inSelectionBox()->setChecked(inSelection);
    // Searching up is set on purpose: 全部替换 still covers the whole text, and the box must stay
    // ticked.
    bar->setOptions({.searchUp = true});
    bar->allReplaceBtn()->click();
    QCOMPARE(text(e), result);
    QCOMPARE(prompter_.messages, QStringList{QStringLiteral("佩罗拉: ") + message});
    // A beep comes only with 没有找到, in the rows whose result equals the original text.
    QCOMPARE(prompter_.beeps, result == QStringLiteral("春眠春晓春风") ? 1 : 0);
    QCOMPARE(e->selection(), (Selection{anchorAfter, caretAfter}));
    // The boxes stay as the pupil set them.
    QVERIFY(bar->optionBoxes()->searchUp()->isChecked());
    QCOMPARE(bar->inSelectionBox()->isChecked(), inSelection);
    // When anything was replaced, one undo must bring back the whole original text.
    if (result != QStringLiteral("春眠春晓春风")) {
        e->undo();
        QCOMPARE(text(e), QStringLiteral("春眠春晓春风"));
    }
}

void TestEditorWindow::replaceAllWholeWordAndCase() {
    // With whole word and match case, only the two standalone lowercase a are replaced; A and the
    // a inside ab stay.
    setEditorText(QStringLiteral("a A ab a"));
    ReplaceBar* bar = w_->replaceBar();
    bar->findTextEdit()->setEditText(QStringLiteral("a"));
    bar->replaceTextEdit()->setEditText(QStringLiteral("x"));
    bar->setOptions({.wholeWord = true, .matchCase = true});
    bar->allReplaceBtn()->click();
    QCOMPARE(text(w_->richEditor()), QStringLiteral("x A ab x"));
    QCOMPARE(prompter_.messages, QStringList{QStringLiteral("佩罗拉: 已替换 2 处")});
}

void TestEditorWindow::replaceStepsFromMatchToMatch() {
    setEditorText(QStringLiteral("春 春"));
    w_->replaceBar()->findTextEdit()->setEditText(QStringLiteral("春"));
    w_->replaceBar()->replaceTextEdit()->setEditText(QStringLiteral("夏"));
    // The first click finds and selects the first 春 without replacing anything.
    w_->replaceBar()->replaceBtn()->click();
    QCOMPARE(text(w_->richEditor()), QStringLiteral("春 春"));
    QCOMPARE(w_->richEditor()->selection(), (Selection{0, 2}));
    // The next click replaces the selected match and moves on. 夏 (2 bytes) and the space put the
    // second 春 at 3 to 5.
    w_->replaceBar()->replaceBtn()->click();
    QCOMPARE(text(w_->richEditor()), QStringLiteral("夏 春"));
    QCOMPARE(w_->richEditor()->selection(), (Selection{3, 5}));
}

void TestEditorWindow::styleKeysPressTheStyleButtons_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("style"); // 0 bold, 1 italic, 2 underline
    QTest::newRow("Ctrl+B") << QKeySequence(Qt::CTRL | Qt::Key_B) << 0;
    QTest::newRow("Ctrl+I") << QKeySequence(Qt::CTRL | Qt::Key_I) << 1;
    QTest::newRow("Ctrl+U") << QKeySequence(Qt::CTRL | Qt::Key_U) << 2;
}

void TestEditorWindow::styleKeysPressTheStyleButtons() {
    QFETCH(QKeySequence, key);
    QFETCH(int, style);
    setEditorText(QStringLiteral("春天来了"));
    RichEditor* e = w_->richEditor();
    e->setFocus();
    e->setSelection(0, 4);
    const FormatToolBar* bar = w_->formatBar();
    // Picks the toolbar item that goes with the row's style index, in the order of the data
    // column.
    QAction* item = QList<QAction*>{bar->boldItem(), bar->italicItem(), bar->underlineItem()}.at(style);
    const auto styled = [&] {
        const FontStyle s = e->charFormat(FormatTarget::Selection).style;
        return QList<bool>{s.bold, s.italic, s.underline}.at(style);
    };
    // The key is sent to the window, so it works through the shortcut rather than through the
    // editor's own key handling.
    QTest::keySequence(w_.get(), key);
    QVERIFY(styled());
    QVERIFY(item->isChecked());
    QCOMPARE(text(e), QStringLiteral("春天来了"));
    // A second press takes the style off again.
    QTest::keySequence(w_.get(), key);
    QVERIFY(!styled());
    // With the bar hidden, the keys still work.
    w_->formatBar()->hide();
    QTest::keySequence(w_.get(), key);
    QVERIFY(styled());
    // In a text box the keys are the box's.
    w_->commands()->action(Command::Find)->trigger();
    QComboBox* box = w_->findBar()->findTextEdit();
    QCOMPARE(QApplication::focusWidget(), box);
    // With the find box focused, the key does not reach the style item, so the style set just
    // before stays on.
    QTest::keySequence(w_.get(), key);
    QVERIFY(styled());
}

void TestEditorWindow::escapeClosesTheBarAndReturnsToTheEditor_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("find bar") << int(Command::Find);
    QTest::newRow("replace bar") << int(Command::Replace);
}

void TestEditorWindow::escapeClosesTheBarAndReturnsToTheEditor() {
    QFETCH(int, command);
    QAction* item = w_->commands()->action(Command(command));
    // Each row checks its own panel and the find box of its own bar.
    QWidget* panel = Command(command) == Command::Find ? w_->findPanel() : w_->replacePanel();
    QComboBox* box =
        Command(command) == Command::Find ? w_->findBar()->findTextEdit() : w_->replaceBar()->findTextEdit();
    item->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    // Esc hides the panel and also unchecks the menu item that opened it.
    QVERIFY(panel->isHidden());
    QVERIFY(!item->isChecked());
    QVERIFY(w_->richEditor()->hasFocus());
}

// A document in 黑体 at 20 points, then 新建: the bar shows the new
// document's 宋体 and 11 at once, before anything is typed.
void TestEditorWindow::newDocumentShowsItsFontOnTheBar() {
    setEditorText(QStringLiteral("春天"));
    RichEditor* e = w_->richEditor();
    e->setSelection(0, 4);
    CharFormat f;
    f.fontName = "黑体";
    f.points = 20;
    // The mask picks which fields of f are applied; here only the font name and the size.
    e->setCharFormat(FormatTarget::Selection, f, kFontName | kFontSize);
    // The caret after 天 sits in the formatted text, so the bar shows 20 and 黑体.
    e->setSelection(4, 4);
    QCOMPARE(w_->formatBar()->fontSizeBox()->currentText(), QStringLiteral("20"));
    QCOMPARE(w_->formatBar()->fontNameBox()->currentText(), QStringLiteral("黑体"));
    // Clears the flag, so 新建 meets an unmodified document.
    e->setModified(false);
    w_->commands()->action(Command::New)->trigger();
    QVERIFY(text(e).isEmpty());
    // The bar must change as soon as the new document exists, without a selection change.
    QCOMPARE(w_->formatBar()->fontSizeBox()->currentText(), QStringLiteral("11"));
    QCOMPARE(w_->formatBar()->fontNameBox()->currentText(), QStringLiteral("宋体"));
}

void TestEditorWindow::menuItemsShowOneBarAtATime() {
    CommandTable* c = w_->commands();
    QTest::keySequence(w_.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(c->action(Command::Find)->isChecked());
    QVERIFY(w_->findPanel()->isVisible());
    QCOMPARE(QApplication::focusWidget(), w_->findBar()->findTextEdit());
    // Opening the replace bar unchecks 查找 and hides the find panel, so only one bar is shown at a
    // time.
    QTest::keySequence(w_.get(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(c->action(Command::Replace)->isChecked());
    QVERIFY(!c->action(Command::Find)->isChecked());
    QVERIFY(w_->findPanel()->isHidden());
    QVERIFY(w_->replacePanel()->isVisible());
    QCOMPARE(QApplication::focusWidget(), w_->replaceBar()->findTextEdit());
    // The bar's close button unchecks its menu item as well.
    w_->replaceBar()->replaceClose()->click();
    QVERIFY(!c->action(Command::Replace)->isChecked());
    QVERIFY(w_->replacePanel()->isHidden());
    // A second click on a down item closes its bar; the boxes keep their text.
    c->action(Command::Find)->trigger();
    w_->findBar()->findTextEdit()->setEditText(QStringLiteral("kept"));
    c->action(Command::Find)->trigger();
    QVERIFY(w_->findPanel()->isHidden());
    QCOMPARE(w_->findBar()->findTextEdit()->currentText(), QStringLiteral("kept"));
}

void TestEditorWindow::deleteKeyDeletesInTheBoxesAndOnlySelectionsInTheEditor() {
    setEditorText(QStringLiteral("abc"));
    w_->commands()->action(Command::Find)->trigger();
    QLineEdit* box = w_->findBar()->findTextEdit()->lineEdit();
    box->setText(QStringLiteral("xyz"));
    box->setCursorPosition(0);
    // In the find box, Delete removes the character after the cursor.
    QTest::keyClick(w_->findBar()->findTextEdit(), Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("yz"));
    QCOMPARE(text(w_->richEditor()), QStringLiteral("abc"));

    RichEditor* e = w_->richEditor();
    e->setFocus();
    e->setSelection(1, 1);
    // In the editor, Delete does nothing without a selection; the next step removes the selected
    // b.
    QTest::keyClick(e, Qt::Key_Delete);
    QCOMPARE(text(e), QStringLiteral("abc"));
    e->setSelection(1, 2);
    QTest::keyClick(e, Qt::Key_Delete);
    QCOMPARE(text(e), QStringLiteral("ac"));
}

void TestEditorWindow::editItemsFollowTheFocusedControl() {
    CommandTable* c = w_->commands();
    setEditorText(QStringLiteral("abc"));
    RichEditor* e = w_->richEditor();
    e->setFocus();
    e->setSelection(0, 0);
    // Copy and Cut follow the editor's selection while it has the focus.
    QVERIFY(!c->action(Command::Copy)->isEnabled());
    e->setSelection(0, 2);
    QVERIFY(c->action(Command::Copy)->isEnabled());
    QVERIFY(c->action(Command::Cut)->isEnabled());

    w_->commands()->action(Command::Find)->trigger();
    QLineEdit* box = w_->findBar()->findTextEdit()->lineEdit();
    QCOMPARE(QApplication::focusWidget(), w_->findBar()->findTextEdit());
    // Now the items follow the find box, which has no selection yet, although the editor still has
    // one.
    QVERIFY(!c->action(Command::Copy)->isEnabled());
    box->setText(QStringLiteral("find me"));
    box->selectAll();
    QVERIFY(c->action(Command::Copy)->isEnabled());
    // Cut empties the box; Paste then puts the same text back, so the box's text must have gone to
    // the clipboard.
    c->action(Command::Cut)->trigger();
    QCOMPARE(box->text(), QString());
    QVERIFY(c->action(Command::Paste)->isEnabled());
    c->action(Command::Paste)->trigger();
    QCOMPARE(box->text(), QStringLiteral("find me"));
    // The editor kept its text and selection.
    QCOMPARE(text(e), QStringLiteral("abc"));
    QCOMPARE(e->selection(), (Selection{0, 2}));
}

// --- Template mode ---------------------------------------------------------

void TestEditorWindow::templateFillsTheEditorWithItsTitleCentred() {
    // The list shows one row per title in the library, so two rows here.
    w_->switchWriteMode(WriteMode::Template);
    QListWidget* list = w_->templateList();
    QCOMPARE(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    RichEditor* e = w_->richEditor();
    // The title, a blank line, the 开头 part, a blank line, the 段落 part, a blank line, then the 结尾
    // part.
    QCOMPARE(text(e), QStringLiteral("我的妈妈\r\n\r\nO\r\n\r\nM1\r\nM2\r\n\r\nC\r\n"));
    QVERIFY(e->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    // Only the title line is centred; the next block keeps the default alignment.
    QVERIFY(!(e->document()->firstBlock().next().blockFormat().alignment() & Qt::AlignHCenter));
    QCOMPARE(e->selection(), (Selection{0, 0}));
    // The caret is left at the top, inside the centred title, so the bar's 居中 is checked.
    QVERIFY(w_->formatBar()->centerAlignItem()->isChecked());
    QCOMPARE(list->toolTip(),
             QStringLiteral("当前模板：我的妈妈\n作文体裁：记叙文\n作文主题：记人\n作文分类：家庭"));
    QVERIFY(prompter_.messages.isEmpty());
}

void TestEditorWindow::templateWithAMissingPart() {
    w_->switchWriteMode(WriteMode::Template);
    QListWidget* list = w_->templateList();
    list->setFocus();
    list->setCurrentRow(0);
    // The keyboard chooses too.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    // Without 开头, the opening contributes nothing: where the first template has O followed by a
    // break and a blank line, this one has only the blank line.
    QCOMPARE(text(w_->richEditor()), QStringLiteral("缺开头\r\n\r\n\r\n中间\r\n\r\n结尾\r\n"));
    QVERIFY(prompter_.messages.isEmpty());
}

void TestEditorWindow::undoTakesBackATemplate() {
    w_->switchWriteMode(WriteMode::Template);
    // setEditorText leaves the text unmodified. The opened-file rows below show that such text is
    // replaced without a question.
    setEditorText(QStringLiteral("我写的"));
    // Emitting the signal directly stands for choosing row 0.
    emit w_->templateChosen(0);
    QVERIFY(text(w_->richEditor()).startsWith(QStringLiteral("我的妈妈")));
    w_->richEditor()->setFocus();
    // Undo is enabled once the editor has the focus.
    QVERIFY(w_->commands()->action(Command::Undo)->isEnabled());
    w_->commands()->action(Command::Undo)->trigger();
    QCOMPARE(text(w_->richEditor()), QStringLiteral("我写的"));
}

// The steps before a click on the second template: t types "xy" in the
// editor, f clicks the first template, u is Ctrl+Z, o opens a file holding
// "file text", s saves it. The question's answers come from `answers` (0
// 替换, 1 取消); the list then marks the template last written (row).
void TestEditorWindow::templateAsksBeforeReplacingOwnWriting_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("row");
    const QString first = QStringLiteral("我的妈妈\r\n\r\nO\r\n\r\nM1\r\nM2\r\n\r\nC\r\n");
    const QString second = QStringLiteral("缺开头\r\n\r\n\r\n中间\r\n\r\n结尾\r\n");
    // Nothing was written, so the second template goes in without a question.
    QTest::newRow("empty editor") << QString() << QList<int>{} << 0 << second << 1;
    QTest::newRow("typed, cancelled")
        << QStringLiteral("t") << QList<int>{1} << 1 << QStringLiteral("xy") << -1;
    QTest::newRow("typed, replaced") << QStringLiteral("t") << QList<int>{0} << 1 << second << 1;
    QTest::newRow("another template") << QStringLiteral("f") << QList<int>{} << 0 << second << 1;
    QTest::newRow("typed into the template")
        << QStringLiteral("ft") << QList<int>{1} << 1 << QStringLiteral("xy") + first << 0;
    // Typing makes the first click ask, and answer 0 replaces. Undo brings back xy, so the second
    // click asks again, and answer 1 keeps xy. Row 0 then marks the first template, the last one
    // written.
    QTest::newRow("template undone") << QStringLiteral("tfu") << QList<int>{0, 1} << 2 << QStringLiteral("xy")
                                     << 0;
    QTest::newRow("opened file") << QStringLiteral("o") << QList<int>{} << 0 << second << 1;
    QTest::newRow("opened file, typed")
        << QStringLiteral("ot") << QList<int>{1} << 1 << QStringLiteral("xyfile text") << -1;
    // Saving after typing means the second template goes in without a question.
    QTest::newRow("typed and saved") << QStringLiteral("ots") << QList<int>{} << 0 << second << 1;
}

void TestEditorWindow::templateAsksBeforeReplacingOwnWriting() {
    QFETCH(QString, steps);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(QString, result);
    QFETCH(int, row);
    const QString file = data_->path() + QStringLiteral("/作文.txt");
    { std::ofstream(file.toStdString()) << "file text"; }
    w_->switchWriteMode(WriteMode::Template);
    QListWidget* list = w_->templateList();
    RichEditor* e = w_->richEditor();
    // Clicks the centre of the row's rectangle in the list's viewport, the way a pointer would.
    const auto clickTemplate = [list](int r) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(r)).center());
    };
    // Queued before the steps, because step f can already ask a question.
    prompter_.choiceAnswers = answers;
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case 't':
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("xy"));
            break;
        case 'f':
            clickTemplate(0);
            break;
        case 'u':
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            break;
        case 'o':
            // Opens the essay file as a command-line document.
            QVERIFY(w_->documents()->session().openCommandLineDocument(file.toStdString()));
            break;
        case 's':
            QVERIFY(w_->documents()->session().saveDocument());
            break;
        }
    }
    // The click every row checks, whatever steps came before it.
    clickTemplate(1);
    QCOMPARE(prompter_.choices.size(), questions);
    for (const QString& choice : std::as_const(prompter_.choices)) {
        // Every question has the same text, the buttons 替换 and 取消, and 取消 (button 1) as the
        // default.
        QCOMPARE(choice,
                 QStringLiteral("编辑区里有你写的文字，替换后可以用“撤消”找回。要替换吗？|替换,取消|1"));
    }
    QCOMPARE(text(e), result);
    QCOMPARE(list->currentRow(), row);
    QVERIFY(prompter_.messages.isEmpty());
}

// The pointer stays on the list while the pupil clicks one template after
// another: the status bar names the one chosen last.
void TestEditorWindow::statusPanelNamesTheTemplateJustChosen() {
    w_->switchWriteMode(WriteMode::Template);
    QListWidget* list = w_->templateList();
    const QPoint first = list->visualItemRect(list->item(0)).center();
    // The pointer is moved onto the list first and stays there through both clicks.
    QTest::mouseMove(list->viewport(), first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    // statusText(0) must follow each click, not only the first.
    QVERIFY2(w_->statusText(0).startsWith(QStringLiteral("当前模板：我的妈妈  作文体裁：记叙文")),
             qPrintable(w_->statusText(0)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY2(w_->statusText(0).startsWith(QStringLiteral("当前模板：缺开头  作文体裁：记叙文")),
             qPrintable(w_->statusText(0)));
}

// --- The command table -------------------------------------------------------

void TestEditorWindow::commandTableItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    // The object name doubles as the row's tag in the test output.
    auto row = [](const char* name, const char* caption, const char* hint, QKeySequence key) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(hint) << key;
    };
    row("NewMenuItem", "新建(&N)", "建立一个新的作文文件", QKeySequence(Qt::CTRL | Qt::Key_N));
    row("OpenMenuItem", "打开(&O)", "打开存在的作文文件", QKeySequence(Qt::CTRL | Qt::Key_O));
    row("SaveMenuItem", "保存(&S)", "保存当前作文文件", QKeySequence(Qt::CTRL | Qt::Key_S));
    row("PrintMenuItem", "打印(&P)", "打印当前作文文件", QKeySequence(Qt::CTRL | Qt::Key_P));
    row("ExitMenuItem", "退出(&X)", "退出“佩罗拉”软件", QKeySequence(Qt::CTRL | Qt::Key_Q));
    row("UndoMenuItem", "撤消(&U)", "撤消", QKeySequence(Qt::CTRL | Qt::Key_Z));
    row("RedoMenuItem", "重做(&R)", "重做", QKeySequence(Qt::CTRL | Qt::Key_Y));
    row("DeleteMenuItem", "删除(&D)", "删除", QKeySequence(Qt::Key_Delete));
    row("FindMenuItem", "查找(&F)", "查找", QKeySequence(Qt::CTRL | Qt::Key_F));
    row("FindNextMenuItem", "查找下一处(&N)", "查找下一处", QKeySequence(Qt::Key_F3));
    row("ReplaceMenuItem", "替换(&H)", "替换", QKeySequence(Qt::CTRL | Qt::Key_H));
    row("FontMenuItem", "字体(&F)", "查看字体", QKeySequence());
    row("GB2Big5", "简体中文 -> 繁体中文", "简体中文 -> 繁体中文", QKeySequence(Qt::Key_F7));
    row("Big52GB", "繁体中文 -> 简体中文", "繁体中文 -> 简体中文", QKeySequence(Qt::Key_F8));
    row("LoveHerMenuItem", "美梦成真(真实版)", "美梦成真(真实版)", QKeySequence(Qt::CTRL | Qt::Key_L));
    row("HelpMenuItem", "使用帮助(&H)", "软件使用帮助", QKeySequence(Qt::Key_F1));
    row("DayTipMenuItem", "每日一贴(&T)", "每日一贴窗口", QKeySequence(Qt::CTRL | Qt::Key_T));
    row("UpdateMenuItem", "升级软件(&S)", "升级软件", QKeySequence());
    row("AboutMenuItem", "关于(&A)", "关于软件的作者及版权信息", QKeySequence());
    row("BoldBarItem", "粗体", "粗体", QKeySequence(Qt::CTRL | Qt::Key_B));
    row("ItalicBarItem", "斜体", "斜体", QKeySequence(Qt::CTRL | Qt::Key_I));
    row("UnderLineBarItem", "下划线", "下划线", QKeySequence(Qt::CTRL | Qt::Key_U));
    row("CenterAlignBarItem", "居中", "居中", QKeySequence());
    row("BulletBarItem", "段落", "段落", QKeySequence());
}

void TestEditorWindow::commandTableItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    // Found by object name among all of the window's children.
    auto* item = w_->findChild<QAction*>(name);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->toolTip(), hint);
    QCOMPARE(item->shortcut(), shortcut);
    QVERIFY(!item->icon().isNull());
    // Every key belongs to one item only.
    if (!shortcut.isEmpty()) {
        int owners = 0;
        for (QAction* a : w_->findChildren<QAction*>()) {
            owners += a->shortcuts().contains(shortcut) ? 1 : 0;
        }
        QCOMPARE(owners, 1);
    }
}

void TestEditorWindow::menusHaveTheirItemsInOrder() {
    // Joins a menu's captions with spaces and writes each separator as —, so a whole menu compares
    // as one string.
    auto captions = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions()) {
            out << (a->isSeparator() ? QStringLiteral("—") : a->text());
        }
        return out.join(QLatin1Char(' '));
    };
    QStringList titles;
    for (const QAction* a : w_->menuBar()->actions()) {
        titles << a->text();
    }
    QCOMPARE(titles,
             (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("工具(&T)"),
                          QStringLiteral("书写方式(&W)"), QStringLiteral("帮助(&H)")}));
    // The second title on the menu bar is 编辑.
    QCOMPARE(captions(w_->menuBar()->actions().at(1)->menu()),
             QStringLiteral("撤消(&U) 重做(&R) — 剪切(&X) 复制(&C) 粘贴(&P) 删除(&D) — 全选(&A) 时间和日期 — "
                            "查找(&F) 查找下一处(&N) 替换(&H) — 字体(&F)"));
    QCOMPARE(
        captions(w_->editorMenu()),
        QStringLiteral("撤消(&U) — 剪切(&X) 复制(&C) 粘贴(&P) — 删除(&D) 全选(&A) — 查找(&F) 查找下一处(&N) "
                       "替换(&H) — 美梦成真(真实版) — 繁简内码互换 书写工具"));
    QCOMPARE(captions(w_->textBoxMenu()),
             QStringLiteral("撤消(&U) — 剪切(&X) 复制(&C) 粘贴(&P) 删除(&D) — 全选(&A)"));
    QStringList common;
    for (const QAction* a : w_->commonBar()->actions()) {
        common << (a->isSeparator() ? QStringLiteral("—") : a->text());
    }
    QCOMPARE(
        common.join(QLatin1Char(' ')),
        QStringLiteral("新建(&N) 打开(&O) 保存(&S) — 打印(&P) 繁简内码互换 — 查找(&F) 替换(&H) — 复制(&C) "
                       "粘贴(&P) — 撤消(&U) — “佩罗拉”主页 剪切(&X) 美梦成真(真实版)"));
    QStringList tools;
    for (const QAction* a : w_->toolsBar()->actions()) {
        tools << a->text();
    }
    QCOMPARE(tools.join(QLatin1Char(' ')),
             QStringLiteral("唐诗精选 宋词精选 元曲精选 名人名言 成语查询 词汇查询"));
}

void TestEditorWindow::everyMenuItemCanBeClicked() {
    setEditorText(QStringLiteral("春天 abc\r\n夏天"));
    // Returns the font it is given, so the 字体 item completes without opening a dialog.
    w_->formatBar()->chooseFont = [](const QFont& f) { return std::optional<QFont>(f); };
    // Windows that a command opens are closed again at once.
    QTimer closer;
    // Every 20 ms, closes any modal window a command has opened, so the loop is never left
    // waiting.
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    closer.start(20);
    // Items that hand over to other programs, and 退出.
    const QStringList skipped = {QStringLiteral("HelpMenuItem"), QStringLiteral("UpdateMenuItem"),
                                 QStringLiteral("VyHomePage"), QStringLiteral("ContactMenuItem"),
                                 QStringLiteral("ExitMenuItem")};
    // Recurses into submenus. aboutToShow is emitted first so any items refreshed on showing the
    // menu are up to date before they are clicked.
    std::function<void(QMenu*)> clickAll = [&](QMenu* menu) {
        emit menu->aboutToShow();
        for (QAction* a : menu->actions()) {
            if (a->menu() != nullptr) {
                clickAll(a->menu());
            } else if (!a->isSeparator() && a->isEnabled() && !skipped.contains(a->objectName())) {
                // The focus and the selection of 春天 are reset before each item, so every item acts
                // on the same selection.
                w_->richEditor()->setFocus();
                w_->richEditor()->setSelection(0, 4);
                a->trigger();
            }
        }
    };
    for (QAction* top : w_->menuBar()->actions()) {
        clickAll(top->menu());
    }
    clickAll(w_->editorMenu());
    clickAll(w_->textBoxMenu());
    // No item apart from the skipped ones may close the main window.
    QVERIFY(w_->isVisible());
    // The editor's bytes must survive decoding and re-encoding unchanged, so no command may leave
    // text that does not go back to the same GBK bytes.
    QCOMPARE(w_->richEditor()->getPlainText(), gbk(text(w_->richEditor())));
}

// Builds the test program's main, which creates the application and runs every private slot in
// this class.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
