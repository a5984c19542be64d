// One window per file, as the pupil meets it: opening an essay another
// window has open asks "这个文件已经在别的窗口中打开了……" (只读打开, 仍然打开,
// 取消), and a save after another window's save asks before overwriting.
#include <QAction>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "DocumentTestSupport.hpp"
#include "app/MainWindow.hpp"
#include "app/document/DocumentActions.hpp"

using namespace pelora;
using namespace pelora::test;

namespace {

// The scripted prompter, also answering the questions with buttons of
// their own.
class ChoosingPrompter : public ScriptedPrompter {
public:
    // Records the question's text and its button labels, then returns `chosen` as the index of the
    // button pressed. secondWindowIsAsked maps 0, 1 and 2 to 只读打开, 仍然打开 and 取消, the order it
    // checks in choiceButtons.
    int choose(QWidget*, const QString&, const QString& text, Icon, const QStringList& buttons,
               int) override {
        choices << text;
        choiceButtons = buttons;
        return chosen;
    }
    QStringList choices;
    QStringList choiceButtons;
    // Defaults to 2, the third of the three buttons (取消). A question asked when a test set nothing
    // gets that answer.
    int chosen = 2;
};

} // namespace

class TestFileLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void secondWindowIsAsked_data();
    void secondWindowIsAsked();
    void saveAfterAnotherWindowsSaveAsksFirst();

private:
    // Queues essay_ as the path the scripted open dialog hands back, then triggers the window's
    // OpenMenuItem action. Each call pushes exactly one path, so two windows opening the same
    // essay need two calls.
    void openIn(MainWindow& w) {
        dialogs_.openPaths.push_back(essay_);
        actionNamed(w, "OpenMenuItem")->trigger();
    }

    // Remade in each init, so every test function starts with an empty config folder and a fresh
    // essay. Replacing a QTemporaryDir deletes the old one's directory.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    QString essay_;
    ChoosingPrompter prompter_;
    ScriptedDialogs dialogs_;
    // The hooks that were installed before init; cleanup puts them back.
    Prompter* previousPrompter_ = nullptr;
    DocumentDialogs* previousDialogs_ = nullptr;
};

void TestFileLock::init() {
    config_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    // Points the user config location at the temporary folder, so settings the windows write do
    // not carry over from one test to the next.
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    // QFileInfo::path() gives the folder part of PELORA_TEST_LIBRARY, and that folder becomes the
    // data directory.
    qputenv("PELORA_DATA_DIR", QFileInfo(QStringLiteral(PELORA_TEST_LIBRARY)).path().toUtf8());
    essay_ = files_->path() + QStringLiteral("/作文1.txt");
    // The essay holds "abc\r\n". The windows are expected to show it as "abc".
    writeBytes(essay_, "abc\r\n");
    // Assigning fresh objects clears what the previous test recorded: choices, answers and queued
    // paths. This must happen before they are installed again below.
    prompter_ = ChoosingPrompter();
    dialogs_ = ScriptedDialogs();
    // install returns the hook it replaces; that hook is kept for cleanup.
    previousPrompter_ = Prompter::install(&prompter_);
    previousDialogs_ = DocumentDialogs::install(&dialogs_);
}

void TestFileLock::cleanup() {
    Prompter::install(previousPrompter_);
    DocumentDialogs::install(previousDialogs_);
    qunsetenv("PELORA_DATA_DIR");
}

void TestFileLock::secondWindowIsAsked_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("panel3");
    // Each row holds the button index, the text the second editor should hold, its read-only flag,
    // and the status panel 3 text. An empty panel3 means the essay's path. For example, 取消 (index
    // 2) leaves the editor empty, and panel 3 reads 未命名1.
    QTest::newRow("只读打开") << 0 << "abc" << true << "";
    QTest::newRow("仍然打开") << 1 << "abc" << false << "";
    QTest::newRow("取消") << 2 << "" << false << "未命名1";
}

void TestFileLock::secondWindowIsAsked() {
    QFETCH(int, button);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(QString, panel3);
    // The first window opens the essay without any question, and leaves a lock file named
    // .~lock.作文1.txt# next to it.
    MainWindow first;
    openIn(first);
    QVERIFY(prompter_.choices.isEmpty());
    QVERIFY(QFile::exists(files_->path() + QStringLiteral("/.~lock.作文1.txt#")));

    MainWindow second;
    // Set before the second open, because the question is answered during openIn.
    prompter_.chosen = button;
    openIn(second);
    QCOMPARE(prompter_.choices.size(), 1);
    QVERIFY2(prompter_.choices.first().startsWith(QStringLiteral("这个文件已经在别的窗口中打开了")),
             qPrintable(prompter_.choices.first()));
    QCOMPARE(prompter_.choiceButtons,
             (QStringList{QStringLiteral("只读打开"), QStringLiteral("仍然打开"), QStringLiteral("取消")}));
    QCOMPARE(second.editor()->toPlainText(), text);
    QCOMPARE(second.editor()->isReadOnly(), readOnly);
    // An empty panel3 stands for the essay's own path.
    QCOMPARE(second.statusText(3), panel3.isEmpty() ? essay_ : panel3);
    // Apart from the one choice, no message box was shown.
    QVERIFY(prompter_.messages.isEmpty());
}

void TestFileLock::saveAfterAnotherWindowsSaveAsksFirst() {
    MainWindow first;
    openIn(first);
    MainWindow second;
    // Button 1 opens the file for writing even though the first window holds it.
    prompter_.chosen = 1; // 仍然打开
    openIn(second);
    second.editor()->selectAll();
    second.editor()->insertPlainText(QStringLiteral("second"));
    actionNamed(second, "SaveMenuItem")->trigger();
    // The second window's save is not questioned, because nothing changed the file after it was
    // opened.
    QVERIFY(prompter_.questions.isEmpty());

    first.editor()->selectAll();
    first.editor()->insertPlainText(QStringLiteral("first"));
    // The first window's save must ask, because the file changed after the first window opened it.
    // Cancel must leave both the file and the modified flag untouched.
    prompter_.answers = {Prompter::Answer::Cancel};
    actionNamed(first, "SaveMenuItem")->trigger();
    QCOMPARE(prompter_.questions.size(), 1);
    QVERIFY2(prompter_.questions.first().contains(QStringLiteral("文件已被其他程序修改")),
             qPrintable(prompter_.questions.first()));
    // Still the second window's text, written with a CRLF ending.
    QCOMPARE(readBytes(essay_), QByteArray("second\r\n"));
    QVERIFY(first.editor()->document()->isModified());
    // 是: overwritten.
    prompter_.answers = {Prompter::Answer::Yes};
    actionNamed(first, "SaveMenuItem")->trigger();
    QCOMPARE(readBytes(essay_), QByteArray("first\r\n"));
    QVERIFY(!first.editor()->document()->isModified());
}

QTEST_MAIN(TestFileLock)
#include "tst_filelock.moc"
