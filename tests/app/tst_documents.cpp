// The document commands of the main window: files, the save question, the
// recent list, printing, the command-line document and the Help links,
// each against a settings folder of its own, with the dialogs and message
// boxes answered by the test.
#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

#include "DocumentTestSupport.hpp"
#include "app/MainWindow.hpp"
#include "app/document/DocumentActions.hpp"
#include "app/document/DocumentDialogs.hpp"
#include "app/document/RecentMenu.hpp"
#include "app/document/RichTextAdapter.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/Prompter.hpp"
#include "core/document/RtfReader.hpp"

using namespace pelora;
using test::actionNamed;
using test::readBytes;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::writeBytes;

namespace {

// Records what the Help links hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Named open so QDesktopServices::setUrlHandler can call it by name; each URL is appended in
    // arrival order, which the Help test relies on when it compares positions 0, 1 and 2.
    void open(const QUrl& url) { urls << url; }

public:
    // Read by the test directly after the handlers are removed.
    QList<QUrl> urls;
};

// The essay of the round trip: a centred bold title, a coloured word, two
// sizes and two bullet paragraphs.
void writeEssay(QTextEdit* edit) {
    // Clearing first leaves a single empty block, so the essay always ends up as four paragraphs:
    // title, body, and two list items.
    edit->clear();
    QTextCursor c(edit->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The centring goes on the first, still empty block so the title paragraph carries it.
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("宋体")});
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("春天来了"), title);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("宋体")});
    body.setFontPointSize(11);
    // A default block format for the new block keeps the centring from spreading into the body
    // paragraph.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("小草"), body);
    // Copying body keeps family and size, so the coloured run differs from its neighbours only in
    // foreground; the second paragraph gets three runs, and the LibreOffice tests look for the one
    // whose text is exactly 绿.
    QTextCharFormat red = body;
    red.setForeground(QColor(200, 0, 0));
    c.insertText(QStringLiteral("绿"), red);
    c.insertText(QStringLiteral("了。"), body);
    c.insertBlock(QTextBlockFormat());
    // createList makes the third block the first disc item; the bare insertBlock below keeps the
    // current block format, so the fourth paragraph joins the same list.
    c.createList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("第一点"), body);
    c.insertBlock();
    c.insertText(QStringLiteral("第二点"), body);
}

// True when the executable is found on PATH; used to skip tests that need an external tool instead
// of failing them.
bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

} // namespace

// Each test runs against fresh temporary folders and a scripted prompter and scripted dialogs, so
// questions, messages and dialog picks are recorded, and answers come from lists the test fills in
// before it triggers an action.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsUntitledWithTheFileMenu();
    void essayRoundTripsThroughAPlwFile();
    void plainTextIsGbkWithCrLf();
    void closeQuestionCanKeepTheWindowOpen();
    void yesThenCancelledSaveAsKeepsTheWriteMode();
    void failedSaveIsReportedAndChangesNothing();
    void recentMenuNumbersElidesAndChecks();
    void missingRecentFileIsReportedAndRemoved();
    void recentListIsKeptBetweenRuns();
    void commandLineDocumentOpensAtFirstShow();
    void droppedFileOpensAndDroppedTextIsInserted_data();
    void droppedFileOpensAndDroppedTextIsInserted();
    void printsTheWholeDocumentAsOneJob();
    void helpLinksGoToTheDesktop();
    void libreOfficeWriterRtfOpensWithItsFormatting();
    void libreOfficeReadsWhatWeWrite();

private:
    // Plain concatenation under the per-test files folder; a name with slashes therefore points
    // into subfolders that were never created.
    QString path(const QString& name) const { return files_->path() + QLatin1Char('/') + name; }

    // Replaced in every init, so recent lists and settings from one test never reach the next;
    // replacing the pointer removes the old folder.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> files_;
    ScriptedPrompter prompter_;
    ScriptedDialogs dialogs_;
    // Whatever was installed before init, restored in cleanup.
    Prompter* previousPrompter_ = nullptr;
    DocumentDialogs* previousDialogs_ = nullptr;
};

void TestDocuments::init() {
    // Both folders are created before any MainWindow exists, since the window reads its settings
    // when it is built.
    config_ = std::make_unique<QTemporaryDir>();
    files_ = std::make_unique<QTemporaryDir>();
    // Qt's writable config location on Unix follows XDG_CONFIG_HOME, so the window's settings,
    // such as the recent list, land in the temporary folder.
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    // The help test expects the help page to be loaded from this same folder.
    qputenv("PELORA_DATA_DIR", QFileInfo(QStringLiteral(PELORA_TEST_LIBRARY)).path().toUtf8());
    // Fresh objects drop answers and records left by the previous test.
    prompter_ = ScriptedPrompter();
    dialogs_ = ScriptedDialogs();
    // install returns the instance it replaces, kept here so cleanup can put it back.
    previousPrompter_ = Prompter::install(&prompter_);
    previousDialogs_ = DocumentDialogs::install(&dialogs_);
}

void TestDocuments::cleanup() {
    // Restores in the same way init replaced; XDG_CONFIG_HOME stays set because the next init
    // overwrites it.
    Prompter::install(previousPrompter_);
    DocumentDialogs::install(previousDialogs_);
    qunsetenv("PELORA_DATA_DIR");
}

void TestDocuments::startsUntitledWithTheFileMenu() {
    MainWindow w;
    // Status field 3 holds the document name and field 2 the word for the last document command,
    // as every test below reads them.
    QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
    QCOMPARE(w.statusText(2), QStringLiteral("新建"));
    for (const char* name :
         {"NewMenuItem", "OpenMenuItem", "SaveMenuItem", "SaveAsMenuItem", "PrintMenuItem"}) {
        // QVERIFY2 prints the name, so a missing action is identified before the next line
        // dereferences it.
        QVERIFY2(actionNamed(w, name) != nullptr, name);
        QVERIFY(actionNamed(w, name)->isEnabled());
    }
    QCOMPARE(actionNamed(w, "SaveAsMenuItem")->text(), QStringLiteral("另存为(&A)"));
    QCOMPARE(actionNamed(w, "NewMenuItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(w.menuBar()->actions().first()->text(), QStringLiteral("文件(&F)"));
    // New without changes asks nothing.
    actionNamed(w, "NewMenuItem")->trigger();
    // The document was never modified, so New asks no save question and only advances the untitled
    // counter from 1 to 2.
    QVERIFY(prompter_.questions.isEmpty());
    QCOMPARE(w.statusText(3), QStringLiteral("未命名2"));
}

void TestDocuments::essayRoundTripsThroughAPlwFile() {
    RichDocument written;
    {
        MainWindow w;
        writeEssay(w.editor());
        // Taken before saving, so the comparison is against the formats as they were in the editor
        // rather than as the writer stored them.
        written = RichTextAdapter::fromEdit(*w.editor());
        // A single scripted pick: the save dialog answers with this path and selection 1.
        dialogs_.savePicks = {DocumentDialogs::SavePick{path(QStringLiteral("春天.plw")), 1}};
        actionNamed(w, "SaveAsMenuItem")->trigger();
        QCOMPARE(w.statusText(3), path(QStringLiteral("春天.plw")));
        QCOMPARE(w.statusText(2), QStringLiteral("保存"));
        // The save dialog was asked exactly once, and its recorded request names the untitled
        // document it was opened for.
        QCOMPARE(dialogs_.saveRequests, QStringList{QStringLiteral("未命名1|1|plw")});
        QVERIFY(!w.editor()->document()->isModified());
    }
    // A .plw file is RTF: the bytes begin with the RTF header.
    QVERIFY(readBytes(path(QStringLiteral("春天.plw"))).startsWith("{\\rtf1\\ansi\\ansicpg936"));
    MainWindow w;
    dialogs_.openPaths = {path(QStringLiteral("春天.plw"))};
    actionNamed(w, "OpenMenuItem")->trigger();
    QCOMPARE(w.statusText(2), QStringLiteral("打开"));
    const RichDocument read = RichTextAdapter::fromEdit(*w.editor());
    QCOMPARE(read.paragraphs.size(), written.paragraphs.size());
    // Per paragraph: text, alignment and bullet, then each run's format in order.
    for (std::size_t i = 0; i < read.paragraphs.size(); ++i) {
        const RichParagraph& a = read.paragraphs[i];
        const RichParagraph& b = written.paragraphs[i];
        QCOMPARE(QString::fromStdString(a.text()), QString::fromStdString(b.text()));
        QCOMPARE(a.alignment, b.alignment);
        QCOMPARE(a.bullet, b.bullet);
        QCOMPARE(a.runs.size(), b.runs.size());
        for (std::size_t k = 0; k < a.runs.size(); ++k) {
            RichCharFormat fa = a.runs[k].format;
            RichCharFormat fb = b.runs[k].format;
            // The charset is blanked on both sides, so a charset that differs after reading does
            // not fail the round trip; every other format field must match.
            fa.charset = fb.charset = kCharsetUnknown;
            QVERIFY2(fa == fb, a.runs[k].text.c_str());
        }
    }
    // Beyond the RichDocument comparison, the reopened QTextDocument itself must put the third
    // block in a list and keep the first centred; the mask ignores vertical alignment flags.
    QVERIFY(w.editor()->document()->begin().next().next().textList() != nullptr);
    QCOMPARE(w.editor()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
}

void TestDocuments::plainTextIsGbkWithCrLf() {
    MainWindow w;
    w.editor()->setPlainText(QStringLiteral("春天\nabc\n"));
    dialogs_.savePicks = {DocumentDialogs::SavePick{path(QStringLiteral("a.txt")), 4}};
    actionNamed(w, "SaveAsMenuItem")->trigger();
    // Both newlines, the trailing one included, become CR LF in the saved bytes.
    QCOMPARE(readBytes(path(QStringLiteral("a.txt"))), QByteArray("\xb4\xba\xcc\xec\r\nabc\r\n"));
    w.editor()->clear();
    dialogs_.savePicks = {DocumentDialogs::SavePick{path(QStringLiteral("empty.txt")), 5}};
    actionNamed(w, "SaveAsMenuItem")->trigger();
    // An emptied editor saves as a zero-length file, without even a line ending.
    QCOMPARE(readBytes(path(QStringLiteral("empty.txt"))).size(), 0);
    // A UTF-8 file opens as UTF-8.
    writeBytes(path(QStringLiteral("u.txt")), QStringLiteral("夏天\n").toUtf8());
    dialogs_.openPaths = {path(QStringLiteral("u.txt"))};
    actionNamed(w, "OpenMenuItem")->trigger();
    // The trailing newline of the file does not come back in toPlainText.
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("夏天"));
}

void TestDocuments::closeQuestionCanKeepTheWindowOpen() {
    MainWindow w;
    // Turns off the daily tip so the only prompt on close is the save question.
    w.setAutoLoadDayTip(false);
    w.show();
    w.editor()->setPlainText(QStringLiteral("改了"));
    // The modified flag is set explicitly rather than left to what setPlainText does with it.
    w.editor()->document()->setModified(true);
    prompter_.answers = {Prompter::Answer::Cancel};
    // Cancel vetoes the close, so close returns false, after exactly one beep.
    QVERIFY(!w.close());
    QCOMPARE(prompter_.beeps, 1);
    // The recorded question is the title and the message joined by ": "; the document is named
    // without its number.
    QCOMPARE(prompter_.questions, QStringList{w.appTitle() + QStringLiteral(": 是否保存对“未命名”的修改？")});
    prompter_.answers = {Prompter::Answer::No};
    // No closes without saving.
    QVERIFY(w.close());
}

void TestDocuments::yesThenCancelledSaveAsKeepsTheWriteMode() {
    MainWindow w;
    // The starting mode is read rather than assumed, so the test holds whichever mode the window
    // starts in.
    const WriteMode mode = w.writeMode();
    w.editor()->setPlainText(QStringLiteral("改了"));
    w.editor()->document()->setModified(true);
    // Yes leads to Save As, and with no save pick scripted that dialog gives no file, which
    // abandons the switch: mode, text and untitled name stay as they were.
    prompter_.answers = {Prompter::Answer::Yes};
    // Asks for whichever mode differs from the current one.
    w.switchWriteMode(mode == WriteMode::Automatic ? WriteMode::Template : WriteMode::Automatic);
    QCOMPARE(w.writeMode(), mode);
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("改了"));
    QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
}

void TestDocuments::failedSaveIsReportedAndChangesNothing() {
    MainWindow w;
    w.editor()->setPlainText(QStringLiteral("x"));
    w.editor()->document()->setModified(true);
    // Neither "no" nor "no/such" exists in the fresh files folder, so the file cannot be created.
    const QString bad = path(QStringLiteral("no/such/x.plw"));
    dialogs_.savePicks = {DocumentDialogs::SavePick{bad, 1}};
    actionNamed(w, "SaveAsMenuItem")->trigger();
    // The file in Chinese words, and why on a second line.
    QCOMPARE(prompter_.messages,
             QStringList{QStringLiteral("无法创建文件“") + bad + QStringLiteral("”\n文件或文件夹不存在。")});
    // One message, with the critical icon; the name and the modified flag are left as they were.
    QCOMPARE(prompter_.icons.first(), Prompter::Icon::Critical);
    QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
    QVERIFY(w.editor()->document()->isModified());
}

void TestDocuments::recentMenuNumbersElidesAndChecks() {
    MainWindow w;
    // 120 characters plus the extension is wide enough in the menu font to need eliding, which the
    // ellipsis check relies on.
    const QString longName = QString(120, QLatin1Char('x')) + QStringLiteral(".txt");
    for (int i = 0; i < 10; ++i) {
        // The tenth file, i = 9, gets the long name; the others are f0.txt to f8.txt.
        const QString p = path(i == 9 ? longName : QStringLiteral("f%1.txt").arg(i));
        writeBytes(p, "t\r\n");
        dialogs_.openPaths = {p};
        actionNamed(w, "OpenMenuItem")->trigger();
    }
    // Pending events are processed before the menu is inspected.
    QCoreApplication::processEvents();
    QMenu* menu = w.documents()->reOpenMenu();
    QCOMPARE(menu->actions().size(), 10);
    // Entries keep the opening order, f0 first; the tenth uses &A rather than a two-digit number.
    QVERIFY(menu->actions().at(0)->text().startsWith(QStringLiteral("&1 ")));
    QVERIFY(menu->actions().at(9)->text().startsWith(QStringLiteral("&A ")));
    // mid(3) drops the three-character prefix "&A " so only the caption is measured against
    // kCaptionWidth.
    const QString shown = menu->actions().at(9)->text().mid(3);
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(QFontMetrics(menu->font()).horizontalAdvance(shown) <= RecentMenu::kCaptionWidth);
    // Re-opening checks the entry.
    menu->actions().at(2)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(w.statusText(3), path(QStringLiteral("f2.txt")));
    QVERIFY(menu->actions().at(2)->isChecked());
    QVERIFY(!menu->actions().at(1)->isChecked());
    // caption is static: index 0 gives &1, and the ampersand in the path is doubled so the menu
    // shows it instead of taking it as a mnemonic.
    QCOMPARE(RecentMenu::caption(0, QStringLiteral("/a&b"), QFontMetrics(menu->font())),
             QStringLiteral("&1 /a&&b"));
}

void TestDocuments::missingRecentFileIsReportedAndRemoved() {
    MainWindow w;
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) {
        writeBytes(path(QLatin1String(n)), "t");
        dialogs_.openPaths = {path(QLatin1String(n))};
        actionNamed(w, "OpenMenuItem")->trigger();
    }
    // b.txt is deleted after it entered the recent list, so its entry now points nowhere.
    QFile::remove(path(QStringLiteral("b.txt")));
    QCoreApplication::processEvents();
    w.documents()->reOpenMenu()->actions().at(1)->trigger();
    QCoreApplication::processEvents();
    // One message, starting with the invalid-name text and ending with the path in parentheses.
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(prompter_.messages.first().startsWith(QStringLiteral("文档的名称或路径无效。")));
    QVERIFY(prompter_.messages.first().endsWith(QStringLiteral("(") + path(QStringLiteral("b.txt")) +
                                                QStringLiteral(")")));
    const QList<QAction*> entries = w.documents()->reOpenMenu()->actions();
    // The failing entry is dropped, so c.txt moves up to the second place and is renumbered &2.
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries.at(1)->text().startsWith(QStringLiteral("&2 ")));
    QVERIFY(entries.at(1)->text().endsWith(QStringLiteral("c.txt")));
}

void TestDocuments::recentListIsKeptBetweenRuns() {
    // The recent list lives under the XDG_CONFIG_HOME set in init, in a pelora subfolder.
    const QString file = config_->path() + QStringLiteral("/pelora/recent.txt");
    {
        MainWindow w;
        w.setAutoLoadDayTip(false);
        QVERIFY(w.close());
    }
    // Closing a window that opened nothing writes no recent file at all.
    QVERIFY(!QFile::exists(file));
    writeBytes(path(QStringLiteral("a.txt")), "t");
    {
        MainWindow w;
        dialogs_.openPaths = {path(QStringLiteral("a.txt"))};
        actionNamed(w, "OpenMenuItem")->trigger();
        QVERIFY(w.close());
    }
    // One line per path, in the local 8-bit file-name encoding given by QFile::encodeName, ended
    // by CR LF.
    QCOMPARE(readBytes(file), QFile::encodeName(path(QStringLiteral("a.txt"))) + "\r\n");
    MainWindow w;
    QCoreApplication::processEvents();
    // A third window loads that single entry into both the session's list and the menu.
    QCOMPARE(w.documents()->session().recentList().count(), 1);
    QCOMPARE(w.documents()->reOpenMenu()->actions().size(), 1);
}

void TestDocuments::commandLineDocumentOpensAtFirstShow() {
    // An upper-case extension is still opened as plain text; the CR LF is dropped from the editor
    // text.
    writeBytes(path(QStringLiteral("作文.TXT")), "abc\r\n");
    MainWindow w;
    w.setAutoLoadDayTip(false);
    // Set before show; nothing is opened until the window has been shown and events have run.
    w.documents()->setCommandLineDocument(path(QStringLiteral("作文.TXT")));
    w.show();
    // It opens once the window is on the screen, after the daily tip.
    QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
    QCoreApplication::processEvents();
    QCOMPARE(w.statusText(3), path(QStringLiteral("作文.TXT")));
    QCOMPARE(w.statusText(2), QStringLiteral("打开"));
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("abc"));
    // Opening from the command line leaves the document unmodified and adds it to the recent list.
    QVERIFY(!w.editor()->document()->isModified());
    QCOMPARE(w.documents()->session().recentList().count(), 1);
}

// A file dragged from the file manager onto the essay (or anywhere on the
// window) opens, after the question about unsaved changes, instead of
// putting its file:// address into the essay. Dragged text is inserted.
void TestDocuments::droppedFileOpensAndDroppedTextIsInserted_data() {
    // onTheEditor picks the editor's viewport or the status bar as the place dropped on; aFile
    // picks a file URL or plain text.
    QTest::addColumn<bool>("onTheEditor");
    QTest::addColumn<bool>("aFile");
    QTest::newRow("file on the editor") << true << true;
    QTest::newRow("file on the status bar") << false << true;
    QTest::newRow("text on the editor") << true << false;
}

void TestDocuments::droppedFileOpensAndDroppedTextIsInserted() {
    QFETCH(bool, onTheEditor);
    QFETCH(bool, aFile);
    const QString file = path(QStringLiteral("春游.txt"));
    writeBytes(file, "\xb4\xba\xd3\xce\r\n"); // 春游 in GBK
    MainWindow w;
    w.setAutoLoadDayTip(false);
    w.show();
    // The window must be exposed for the drag events and the coordinate mapping below.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.editor()->setPlainText(QStringLiteral("草稿"));
    w.editor()->document()->setModified(true);
    // The draft is modified, so a dropped file first asks the save question, answered No here.
    prompter_.answers = {Prompter::Answer::No};

    QMimeData data;
    if (aFile) {
        // A file drop carries both the URL and its text form, so the window has to prefer the URL
        // over inserting the text.
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(QUrl::fromLocalFile(file).toString());
    } else {
        data.setText(QStringLiteral("小河"));
    }
    QWidget* target = onTheEditor ? w.editor()->viewport() : static_cast<QWidget*>(w.statusBar());
    // Drops on the text go to the editor's viewport; for the status bar the events are sent to the
    // main window, which must accept them itself.
    QWidget* receiver = onTheEditor ? target : &w;
    // The status bar point is mapped through global coordinates into the window's, since the
    // window receives the event and its origin differs.
    const QPoint at = onTheEditor ? QPoint(5, 5) : receiver->mapFromGlobal(target->mapToGlobal(QPoint(5, 5)));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    // A drop only follows an accepted drag enter, so acceptance is checked before the drop is
    // sent.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &drop);
    QVERIFY(drop.isAccepted());
    // Lets any work queued by the drop finish before the results are read.
    QCoreApplication::processEvents();

    // A file replaces the draft, names the status bar and leaves the document unmodified; text is
    // inserted beside the draft, asks nothing and keeps the untitled name.
    if (aFile) {
        QCOMPARE(prompter_.questions.size(), 1); // the save question, answered No
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(w.editor()->toPlainText(), QStringLiteral("春游"));
        QCOMPARE(w.statusText(3), file);
        QCOMPARE(w.statusText(2), QStringLiteral("打开"));
        QVERIFY(!w.editor()->document()->isModified());
    } else {
        QVERIFY(prompter_.questions.isEmpty() && prompter_.messages.isEmpty());
        QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("小河")));
        QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("草稿")));
        QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
    }
    // Clearing the modified flag lets the close below succeed without a save question.
    w.editor()->document()->setModified(false);
    QVERIFY(w.close());
}

void TestDocuments::printsTheWholeDocumentAsOneJob() {
    if (!haveTool("pdftotext")) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    MainWindow w;
    QString text;
    // 120 lines are enough to need more than one page, which the form-feed count checks.
    for (int i = 0; i < 120; ++i) {
        text += QStringLiteral("春天 line %1 end\n").arg(i);
    }
    w.editor()->setPlainText(text);
    // Cancelled: nothing printed.
    actionNamed(w, "PrintMenuItem")->trigger();
    // Only with a PDF path set does printing write the file; it must not exist before, so its
    // presence proves this job wrote it.
    dialogs_.pdf = path(QStringLiteral("out.pdf"));
    QVERIFY(!QFile::exists(dialogs_.pdf));
    actionNamed(w, "PrintMenuItem")->trigger();
    QVERIFY(QFile::exists(dialogs_.pdf));
    QProcess p;
    // With "-" as the output, pdftotext writes the text to standard output.
    p.start(QStringLiteral("pdftotext"), {dialogs_.pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    // Every line, on more than one page. (The digits do not come back out of
    // the embedded CJK font's character map, so lines are counted.)
    QCOMPARE(printed.count(QStringLiteral("春天 line")), 120);
    // pdftotext separates pages with form feeds, so two or more form feeds mean at least two
    // pages.
    QVERIFY(printed.count(QChar(0x0C)) >= 2);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dialogs_.pdf});
    QVERIFY(info.waitForFinished(30000));
    // The document information must name the untitled document.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("未命名")));
}

void TestDocuments::helpLinksGoToTheDesktop() {
    UrlCatcher catcher;
    for (const char* scheme : {"file", "https", "mailto"}) {
        // Redirects desktop opens for these schemes into the catcher instead of a browser or mail
        // program.
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    }
    MainWindow w;
    for (const char* name : {"VyHomePage", "UpdateMenuItem", "ContactMenuItem"}) {
        actionNamed(w, name)->trigger();
    }
    // 使用帮助 shows the installed help in a window of its own.
    actionNamed(w, "HelpMenuItem")->trigger();
    // The handlers are removed before any check, so a failing comparison cannot leave them
    // installed.
    for (const char* scheme : {"file", "https", "mailto"}) {
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Three URLs from four triggers: the help item opens no URL on the desktop.
    QCOMPARE(catcher.urls.size(), 3);
    // The home page and update items open the same URL; the contact item opens a mailto link.
    QCOMPARE(catcher.urls[0], catcher.urls[1]);
    QCOMPARE(catcher.urls[2].scheme(), QStringLiteral("mailto"));
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help != nullptr);
    // The help window shows the page from the data folder set in init.
    QCOMPARE(help->browser()->source().toLocalFile(),
             QFileInfo(QStringLiteral(PELORA_TEST_LIBRARY)).path() + QStringLiteral("/pelora-help.html"));
}

void TestDocuments::libreOfficeWriterRtfOpensWithItsFormatting() {
    // Written by LibreOffice Writer 7.4 from the round-trip essay.
    MainWindow w;
    // The path is joined at compile time by string literal concatenation.
    dialogs_.openPaths = {QStringLiteral(PELORA_TEST_DATA "/libreoffice-essay.rtf")};
    actionNamed(w, "OpenMenuItem")->trigger();
    // Any message is printed on failure, so a reader error shows in the log.
    QVERIFY2(prompter_.messages.isEmpty(), qPrintable(prompter_.messages.join(QLatin1Char('\n'))));
    const RichDocument doc = RichTextAdapter::fromEdit(*w.editor());
    // Four paragraphs each ended by a newline, the same text the round trip writes.
    QCOMPARE(QString::fromStdString(doc.text()), QStringLiteral("春天来了\n小草绿了。\n第一点\n第二点\n"));
    QCOMPARE(doc.paragraphs[0].alignment, RichAlignment::Center);
    QVERIFY(doc.paragraphs[0].runs[0].format.bold);
    QCOMPARE(doc.paragraphs[0].runs[0].format.points, 16);
    QCOMPARE(doc.paragraphs[1].runs[0].format.points, 11);
    bool red = false;
    // The red word may stand in any run of the paragraph, so each run is checked for exactly that
    // text and colour.
    for (const RichRun& r : doc.paragraphs[1].runs) {
        red = red || (r.text == "绿" && r.format.color == RichColor{200, 0, 0});
    }
    QVERIFY(red);
    QVERIFY(doc.paragraphs[2].bullet);
    QVERIFY(doc.paragraphs[3].bullet);
    QVERIFY(!doc.paragraphs[1].bullet);
}

void TestDocuments::libreOfficeReadsWhatWeWrite() {
    // Without soffice on PATH the test is skipped rather than failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        QSKIP("LibreOffice (soffice) is not installed");
    }
    {
        MainWindow w;
        writeEssay(w.editor());
        // Saved with selection 3 to a .rtf path; the file is written when the window goes out of
        // scope at the latest.
        dialogs_.savePicks = {DocumentDialogs::SavePick{path(QStringLiteral("essay.rtf")), 3}};
        actionNamed(w, "SaveAsMenuItem")->trigger();
    }
    // LibreOffice reads our file and writes its own RTF of what it read.
    const QString out = path(QStringLiteral("lo"));
    QProcess lo;
    // A private user profile under the files folder keeps the conversion independent of any
    // existing LibreOffice profile.
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + path(QStringLiteral("lo-profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                       QStringLiteral("--outdir"), out, path(QStringLiteral("essay.rtf"))});
    // Waits up to 180000 ms, three minutes.
    QVERIFY(lo.waitForFinished(180000));
    const QByteArray converted = readBytes(out + QStringLiteral("/essay.rtf"));
    // If nothing was written, soffice's standard error becomes the failure message.
    QVERIFY2(!converted.isEmpty(), lo.readAllStandardError().constData());
    // RtfReader parses the converted bytes directly, without the editor, so this checks only the
    // reader's view of LibreOffice's RTF.
    const RichDocument doc = RtfReader::read(converted.toStdString());
    QCOMPARE(QString::fromStdString(doc.text()), QStringLiteral("春天来了\n小草绿了。\n第一点\n第二点\n"));
    QCOMPARE(doc.paragraphs[0].alignment, RichAlignment::Center);
    QVERIFY(doc.paragraphs[0].runs[0].format.bold);
    QCOMPARE(doc.paragraphs[0].runs[0].format.points, 16);
    QCOMPARE(doc.paragraphs[1].runs[0].format.points, 11);
    // Bold must not spread from the title into the body.
    QVERIFY(!doc.paragraphs[1].runs[0].format.bold);
    bool red = false;
    for (const RichRun& r : doc.paragraphs[1].runs) {
        red = red || (r.text == "绿" && r.format.color == RichColor{200, 0, 0});
    }
    QVERIFY(red);
    QVERIFY(doc.paragraphs[2].bullet);
    QVERIFY(doc.paragraphs[3].bullet);
}

// QTEST_MAIN provides main with a QApplication, which the widgets need.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
