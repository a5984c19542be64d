// Editing as a pupil meets it in the main window: Enter and Esc in the find
// and replace boxes, F7 and F8 in place, the 编辑 items while the menu bar
// has the focus, the caret panel after an insertion, and the keys of
// quitting and redoing.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include "app/MainWindow.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/editor/FindBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/Prompter.hpp"

using namespace pelora;

namespace {

class SilentPrompter : public Prompter {
public:
    void message(QWidget*, const QString&, const QString& text, Icon) override { messages << text; }
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void beep() override {}
    QStringList messages;
};

} // namespace

class TestEditingCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enterInTheFindBoxFindsTheNextMatch();
    void enterInTheReplaceBoxKeepsTheFocusThere();
    void f7AndF8ConvertInPlaceKeepingTheFormat();
    void editItemsFollowTheLastTextControlWhenTheMenuBarHasTheFocus();
    void conversionKeepsTheSelection_data();
    void conversionKeepsTheSelection();
    void caretPanelAfterADateCountsCharacters();
    void ctrlQQuits();
    void redoItemAndKeys_data();
    void redoItemAndKeys();

private:
    QAction* item(Command id) const { return w_->commands()->action(id); }
    QString text() const { return w_->editor()->toPlainText(); }

    std::unique_ptr<QTemporaryDir> config_;
    SilentPrompter prompter_;
    Prompter* previous_ = nullptr;
    std::unique_ptr<MainWindow> w_;
};

void TestEditingCommands::init() {
    config_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qputenv("PELORA_DATA_DIR", QFileInfo(QStringLiteral(PELORA_TEST_LIBRARY)).path().toUtf8());
    prompter_ = SilentPrompter();
    previous_ = Prompter::install(&prompter_);
    w_ = std::make_unique<MainWindow>();
    w_->setAutoLoadDayTip(false);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void TestEditingCommands::cleanup() {
    w_.reset();
    Prompter::install(previous_);
    qunsetenv("PELORA_DATA_DIR");
}

// Ctrl+F, 大熊猫, Enter, Enter: the second Enter finds the second 大熊猫
// instead of replacing the first with a line break; Esc goes back to the
// editor.
void TestEditingCommands::enterInTheFindBoxFindsTheNextMatch() {
    RichEditor* editor = w_->richEditor();
    editor->setPlainText(QStringLiteral("大熊猫爱吃竹子，大熊猫是国宝。"));
    editor->setFocus();
    item(Command::Find)->trigger();
    // Keys go to the box that has the focus, as the pupil types them.
    QComboBox* box = w_->findBar()->findTextEdit();
    box->lineEdit()->insert(QStringLiteral("大熊猫"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("大熊猫"));
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(editor->textCursor().selectionStart(), 8);
    QCOMPARE(text(), QStringLiteral("大熊猫爱吃竹子，大熊猫是国宝。"));
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("大熊猫"));
}

void TestEditingCommands::enterInTheReplaceBoxKeepsTheFocusThere() {
    RichEditor* editor = w_->richEditor();
    editor->setPlainText(QStringLiteral("春天，春天"));
    item(Command::Replace)->trigger();
    QComboBox* find = w_->replaceBar()->findTextEdit();
    find->lineEdit()->insert(QStringLiteral("春"));
    QTest::keyClick(find, Qt::Key_Return);
    QTest::keyClick(find, Qt::Key_Return);
    // Without a replacement, Enter only moves from match to match.
    QCOMPARE(text(), QStringLiteral("春天，春天"));
    QCOMPARE(editor->textCursor().selectionStart(), 3);
    QVERIFY(find->hasFocus());
    QTest::keyClick(find, Qt::Key_Escape);
    QVERIFY(editor->hasFocus());
}

// 简体中文 -> 繁体中文 shows traditional characters where they were, in
// their formats; a character without a counterpart stays; undo takes it
// back in one step; F8 comes back.
void TestEditingCommands::f7AndF8ConvertInPlaceKeepingTheFormat() {
    RichEditor* editor = w_->richEditor();
    QTextCursor c(editor->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    bold.setFontPointSize(22);
    c.insertText(QStringLiteral("爱国"), bold);
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("湲水ˇ齄 abc"), QTextCharFormat());
    editor->document()->setModified(false);

    QCOMPARE(item(Command::ToTraditional)->shortcut(), QKeySequence(Qt::Key_F7));
    item(Command::ToTraditional)->trigger();
    QCOMPARE(text(), QStringLiteral("愛國\n湲水ˇ齄 abc"));
    QTextCursor first(editor->document());
    first.setPosition(1);
    QCOMPARE(first.charFormat().fontWeight(), static_cast<int>(QFont::Bold));
    QCOMPARE(first.charFormat().foreground().color(), QColor(200, 0, 0));
    QCOMPARE(first.charFormat().fontPointSize(), 22.0);
    QVERIFY(editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(editor->document()->isModified());

    editor->undo();
    QCOMPARE(text(), QStringLiteral("爱国\n湲水ˇ齄 abc"));
    editor->redo();
    item(Command::ToSimplified)->trigger();
    QCOMPARE(text(), QStringLiteral("爱国\n湲水ˇ齄 abc"));
    first.setPosition(2);
    QCOMPARE(first.charFormat().fontWeight(), static_cast<int>(QFont::Bold));
    // The editor's GBK text follows the change.
    QCOMPARE(QByteArray::fromStdString(editor->getPlainText()),
             QByteArray("\xb0\xae\xb9\xfa\r\n\x9c\xae\xcb\xae\xa1\xa6\xf7\xfe abc"));
}

void TestEditingCommands::conversionKeepsTheSelection_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("F7") << int(Command::ToTraditional) << QStringLiteral("爱国") << QStringLiteral("愛國");
    QTest::newRow("F8") << int(Command::ToSimplified) << QStringLiteral("愛國") << QStringLiteral("爱国");
}

// Ctrl+A, F7: the first word is bold and converted first; the highlight
// still covers the whole text afterwards.
void TestEditingCommands::conversionKeepsTheSelection() {
    QFETCH(int, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    RichEditor* editor = w_->richEditor();
    QTextCursor c(editor->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(before, bold);
    c.insertText(QStringLiteral("的人") + before, QTextCharFormat());
    editor->setFocus();
    QTest::keySequence(editor, QKeySequence::SelectAll);
    item(Command(command))->trigger();
    QCOMPARE(text(), after + QStringLiteral("的人") + after);
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QCOMPARE(editor->textCursor().selectionEnd(), 6);
    QCOMPARE(editor->selection(), (Selection{0, 12}));
}

// Alt+E gives the menu bar the focus: 撤消, 剪切, 复制, 全选 keep following
// the editor, which had it last.
void TestEditingCommands::editItemsFollowTheLastTextControlWhenTheMenuBarHasTheFocus() {
    RichEditor* editor = w_->richEditor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    editor->selectAll();
    for (Command id : {Command::Undo, Command::Cut, Command::Copy, Command::SelectAll}) {
        QVERIFY(item(id)->isEnabled());
    }
    w_->menuBar()->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(QApplication::focusWidget(), w_->menuBar());
    emit w_->menuBar()->actions().at(1)->menu()->aboutToShow();
    for (Command id : {Command::Undo, Command::Cut, Command::Copy, Command::SelectAll}) {
        QVERIFY2(item(id)->isEnabled(), qPrintable(item(id)->objectName()));
    }
    item(Command::Cut)->trigger();
    QCOMPARE(text(), QString());
}

// 国宝大熊猫 and a date inserted after it: the panel shows the caret after
// the date, counted in characters.
void TestEditingCommands::caretPanelAfterADateCountsCharacters() {
    RichEditor* editor = w_->richEditor();
    editor->setFocus();
    editor->insertPlainText(QStringLiteral("国宝大熊猫"));
    QCOMPARE(w_->statusText(1), QStringLiteral("    1 行    6 列"));
    item(Command::ChineseDate)->trigger();
    const QString expected = QStringLiteral("    1 行  %1 列").arg(text().size() + 1, 3);
    QVERIFY(text().size() > 5);
    QCOMPARE(w_->statusText(1), expected);
}

void TestEditingCommands::ctrlQQuits() {
    QTest::keyClick(w_.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w_->isVisible());
}

void TestEditingCommands::redoItemAndKeys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("item") << QKeySequence();
}

// 重做 stands after 撤消 with its hint; its keys and the item redo what was
// undone in the control that has the focus.
void TestEditingCommands::redoItemAndKeys() {
    QFETCH(QKeySequence, key);
    QAction* redo = item(Command::Redo);
    QCOMPARE(redo->text(), QStringLiteral("重做(&R)"));
    QCOMPARE(redo->statusTip(), QStringLiteral("重做"));
    const QList<QAction*> edit = w_->menuBar()->actions().at(1)->menu()->actions();
    QCOMPARE(edit.indexOf(redo), edit.indexOf(item(Command::Undo)) + 1);

    RichEditor* editor = w_->richEditor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QVERIFY(!redo->isEnabled());
    item(Command::Undo)->trigger();
    QCOMPARE(text(), QString());
    QVERIFY(redo->isEnabled());
    if (key.isEmpty()) {
        redo->trigger();
    } else {
        QTest::keySequence(editor, key);
    }
    QCOMPARE(text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestEditingCommands)
#include "tst_editingcommands.moc"
