// The main window's start-up, settings, mode switch and selector cascades,
// each against a library and settings folder of its own.
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolTip>
#include <QtTest>

#include <fstream>

#include "app/MainWindow.hpp"
#include "app/catalogue/SelectorPanel.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/ArchiveFormat.hpp"
#include "core/archive/Crc32.hpp"
#include "core/archive/VyVP.hpp"
#include "core/archive/WorkFolder.hpp"

using namespace pelora;

namespace {

class RecordingPrompter : public Prompter {
public:
    void message(QWidget*, const QString& caption, const QString& text, Icon) override {
        messages << caption + QStringLiteral(": ") + text;
    }
    Answer question(QWidget*, const QString&, const QString&, bool) override { return answer; }
    void beep() override {}
    QStringList messages;
    Answer answer = Answer::No;
};

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartWithoutSettingsIsAutomaticMode();
    void writeModeTwoStartsInTemplateMode();
    void unknownWriteModeShowsBothPanelsAndIsKept();
    void cancelledModeSwitchKeepsEverything();
    void modeSwitchEmptiesTheEditorAndCountsUp();
    void cascadeSelectsFirstThemeAndSecondCategory();
    void otherCategoryListsTemplatesWrittenWithTheOtherCharacter();
    void templateListShowsOnlyMiddleTxtEntries();
    void templateListHintStaysWhileThePointerMoves();
    void automaticSelectorsForgetTheWizardChoices();
    void libraryProblemIsReportedOnceAndItsControlsAreOff_data();
    void libraryProblemIsReportedOnceAndItsControlsAreOff();
    void damagedTemplateEntryIsReportedAndTheEditorKept();
    void damagedFilesAreKeptAsideAndReported_data();
    void damagedFilesAreKeptAsideAndReported();
    void toolbarLayoutIsKept();
    void everyTextControlTakesAnInputMethod();

private:
    void makeLibrary(const QStringList& entryNames);
    void writeSettings(const QByteArray& ini);
    QString settingsPath() const { return config_->path() + QStringLiteral("/pelora/pelora.ini"); }

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> data_;
    RecordingPrompter prompter_;
    Prompter* previous_ = nullptr;
};

void TestMainWindow::init() {
    config_ = std::make_unique<QTemporaryDir>();
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qputenv("PELORA_DATA_DIR", data_->path().toUtf8());
    prompter_.messages.clear();
    prompter_.answer = Prompter::Answer::No;
    previous_ = Prompter::install(&prompter_);
    makeLibrary({QStringLiteral("段落-记叙文-记人-家庭-我的妈妈.txt"),
                 QStringLiteral("开头-记叙文-记人-家庭-我的妈妈.txt"),
                 QStringLiteral("结尾-记叙文-记人-家庭-我的妈妈.txt")});
}

void TestMainWindow::cleanup() {
    Prompter::install(previous_);
    qunsetenv("PELORA_DATA_DIR");
}

// A library whose entries hold one line each, made with our own writer.
void TestMainWindow::makeLibrary(const QStringList& entryNames) {
    QTemporaryDir sources;
    const std::string archive = (data_->path() + QStringLiteral("/Pelora.VYL")).toStdString();
    QFile::remove(QString::fromStdString(archive));
    std::ofstream(archive).close();
    VyVP writer;
    writer.openArchive(archive);
    std::vector<std::string> files;
    for (const QString& name : entryNames) {
        const QString path = sources.path() + QLatin1Char('/') + name;
        writeBytes(path, QByteArray::fromStdString(toGbk(QStringLiteral("　　一行。\r\n"))));
        files.push_back(path.toStdString());
    }
    writer.addFiles(files);
}

void TestMainWindow::writeSettings(const QByteArray& ini) {
    QDir().mkpath(config_->path() + QStringLiteral("/pelora"));
    writeBytes(settingsPath(), ini);
}

void TestMainWindow::firstStartWithoutSettingsIsAutomaticMode() {
    {
        MainWindow w;
        QVERIFY(w.wizardPanel()->isVisibleTo(&w));
        QVERIFY(!w.templatePanel()->isVisibleTo(&w));
        QVERIFY(w.commands()->action(Command::AutomaticMode)->isChecked());
        QVERIFY(!w.commands()->action(Command::TemplateMode)->isChecked());
        QVERIFY(w.findPanel()->isHidden());
        QVERIFY(w.replacePanel()->isHidden());
        QVERIFY(w.middleButton()->isHidden());
        QVERIFY(w.openingClosingButton()->isHidden());
        QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
        QCOMPARE(w.statusText(2), QStringLiteral("新建"));
        QVERIFY(w.autoLoadDayTip());
        // Both panels end on 记叙文, 记人, 家庭.
        QCOMPARE(w.templatePanel()->categoryBox()->currentText(), QStringLiteral("家庭"));
        QCOMPARE(w.wizardPanel()->categoryBox()->currentText(), QStringLiteral("家庭"));
        QCOMPARE(w.templateList()->count(), 1);
        QCOMPARE(w.templateList()->item(0)->text(), QStringLiteral("我的妈妈"));
        QCOMPARE(w.templatePanel()->genreBox()->toolTip(), QStringLiteral("作文体裁：记叙文"));
        QVERIFY(prompter_.messages.isEmpty());
        w.setAutoLoadDayTip(false);
        QVERIFY(w.close());
    }
    const QByteArray ini = readBytes(settingsPath());
    QVERIFY2(ini.contains("[Pelora]"), ini.constData());
    QVERIFY(ini.contains("WriteMode=1"));
    QVERIFY(ini.contains("AutoLoadDayTip=0"));
}

void TestMainWindow::writeModeTwoStartsInTemplateMode() {
    writeSettings("[Pelora]\nWriteMode=2\nAutoLoadDayTip=0\n");
    MainWindow w;
    QCOMPARE(w.writeMode(), WriteMode::Template);
    QVERIFY(w.templatePanel()->isVisibleTo(&w));
    QVERIFY(!w.wizardPanel()->isVisibleTo(&w));
    QVERIFY(w.commands()->action(Command::TemplateMode)->isChecked());
    QVERIFY(!w.autoLoadDayTip());
}

void TestMainWindow::unknownWriteModeShowsBothPanelsAndIsKept() {
    writeSettings("[Pelora]\nWriteMode=5\n");
    {
        MainWindow w;
        w.show();
        QVERIFY(w.templatePanel()->isVisible());
        QVERIFY(w.wizardPanel()->isVisible());
        QVERIFY(w.templatePanel()->x() < w.wizardPanel()->x());
        QVERIFY(!w.commands()->action(Command::AutomaticMode)->isChecked());
        QVERIFY(!w.commands()->action(Command::TemplateMode)->isChecked());
        QVERIFY(w.close());
    }
    QVERIFY(readBytes(settingsPath()).contains("WriteMode=5"));
}

void TestMainWindow::cancelledModeSwitchKeepsEverything() {
    {
        MainWindow w;
        w.editor()->setPlainText(QStringLiteral("我的作文"));
        w.editor()->document()->setModified(true);
        prompter_.answer = Prompter::Answer::Cancel;
        w.commands()->action(Command::TemplateMode)->trigger();
        QCOMPARE(w.writeMode(), WriteMode::Automatic);
        QVERIFY(w.wizardPanel()->isVisibleTo(&w));
        QVERIFY(w.commands()->action(Command::AutomaticMode)->isChecked());
        QVERIFY(!w.commands()->action(Command::TemplateMode)->isChecked());
        QCOMPARE(w.editor()->toPlainText(), QStringLiteral("我的作文"));
        QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
        // The close is refused by the same question; then it is allowed.
        QVERIFY(!w.close());
        prompter_.answer = Prompter::Answer::No;
        QVERIFY(w.close());
    }
    QVERIFY(readBytes(settingsPath()).contains("WriteMode=1"));
}

void TestMainWindow::modeSwitchEmptiesTheEditorAndCountsUp() {
    MainWindow w;
    w.middleButton()->show();
    w.editor()->setPlainText(QStringLiteral("旧文"));
    w.commands()->action(Command::TemplateMode)->trigger();
    QCOMPARE(w.writeMode(), WriteMode::Template);
    QVERIFY(w.templatePanel()->isVisibleTo(&w));
    QVERIFY(!w.wizardPanel()->isVisibleTo(&w));
    QVERIFY(w.editor()->toPlainText().isEmpty());
    QCOMPARE(w.statusText(3), QStringLiteral("未命名2"));
    QCOMPARE(w.statusText(2), QStringLiteral("新建"));
    QVERIFY(w.middleButton()->isHidden());
    // The button already down runs the same steps.
    w.commands()->action(Command::TemplateMode)->trigger();
    QVERIFY(w.commands()->action(Command::TemplateMode)->isChecked());
    QCOMPARE(w.statusText(3), QStringLiteral("未命名3"));
}

void TestMainWindow::cascadeSelectsFirstThemeAndSecondCategory() {
    MainWindow w;
    w.templatePanel()->genreBox()->setCurrentIndex(1); // 说明文
    w.templatePanel()->onGenreChanged();
    QCOMPARE(w.templatePanel()->themeBox()->count(), 2);
    QCOMPARE(w.templatePanel()->themeBox()->currentText(), QStringLiteral("说事"));
    QCOMPARE(w.templatePanel()->categoryBox()->itemText(0), QStringLiteral("其它"));
    QCOMPARE(w.templatePanel()->categoryBox()->currentText(), QStringLiteral("文字"));
    QCOMPARE(w.templatePanel()->categoryBox()->toolTip(), QStringLiteral("作文分类：文字"));

    w.templatePanel()->genreBox()->setCurrentIndex(0);
    w.templatePanel()->onGenreChanged();
    w.templatePanel()->themeBox()->setCurrentIndex(0); // 记人
    w.templatePanel()->onThemeChanged();
    QCOMPARE(w.templatePanel()->categoryBox()->currentText(), QStringLiteral("家庭"));
    QCOMPARE(w.templatePanel()->categoryBox()->count(), 7);
}

void TestMainWindow::otherCategoryListsTemplatesWrittenWithTheOtherCharacter() {
    makeLibrary({QStringLiteral("段落-记叙文-记人-其他-修车的师傅.txt")});
    MainWindow w;
    w.templatePanel()->categoryBox()->setCurrentIndex(3); // 其它
    w.templatePanel()->onCategoryChanged();
    QCOMPARE(w.templatePanel()->categoryBox()->currentText(), QStringLiteral("其它"));
    QCOMPARE(w.templatePanel()->categoryBox()->toolTip(), QStringLiteral("作文分类：其它"));
    QCOMPARE(fromGbk(w.entryCategory()), QStringLiteral("其他"));
    QCOMPARE(w.templateList()->count(), 1);
    QCOMPARE(w.templateList()->item(0)->text(), QStringLiteral("修车的师傅"));
}

void TestMainWindow::templateListShowsOnlyMiddleTxtEntries() {
    makeLibrary({QStringLiteral("开头-记叙文-记人-家庭-A.txt"), QStringLiteral("段落-记叙文-记人-家庭-B.TXT"),
                 QStringLiteral("段落-记叙文-记人-家庭-C.rtf"), QStringLiteral("段落-记叙文-记人-家庭-D.zwd"),
                 QStringLiteral("段落-记叙文-记人-家庭-E.txt")});
    MainWindow w;
    QStringList shown;
    for (int i = 0; i < w.templateList()->count(); ++i) {
        shown << w.templateList()->item(i)->text();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("B"), QStringLiteral("E")}));
    // Rows 18 pixels apart, set by the list itself: no style sheet puts the
    // list under Qt's slower style sheet engine.
    QCOMPARE(w.templateList()->sizeHintForRow(0), 18);
    QCOMPARE(w.templateList()->sizeHintForRow(1), 18);
    QCOMPARE(w.templateList()->style(), QApplication::style());
}

void TestMainWindow::automaticSelectorsForgetTheWizardChoices() {
    MainWindow w;
    auto remember = [&w] {
        w.wizardMemory().middleTitles.add("x");
        w.wizardMemory().openingClosingTitles.add("y");
    };
    remember();
    w.templatePanel()->onCategoryChanged(); // a template-mode selector leaves them
    QCOMPARE(w.wizardMemory().middleTitles.count(), 1);
    w.wizardPanel()->onCategoryChanged();
    QCOMPARE(w.wizardMemory().middleTitles.count(), 0);
    QCOMPARE(w.wizardMemory().openingClosingTitles.count(), 0);
    remember();
    w.wizardPanel()->onGenreChanged();
    QCOMPARE(w.wizardMemory().middleTitles.count(), 0);
}

void TestMainWindow::libraryProblemIsReportedOnceAndItsControlsAreOff_data() {
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("error");
    QTest::newRow("damaged") << false << QStringLiteral("库文件被损坏，无法读取");
    QTest::newRow("missing") << true << QStringLiteral("找不到程序运行所需的库文件");
}

// A missing or damaged library used to give a message at the screen's corner
// before the window, then empty tools and a wizard whose 完成 emptied the
// editor. Now: one message once the window stands, the controls that need
// the library off with a hint that says why, typing and the stored
// template mode kept.
void TestMainWindow::libraryProblemIsReportedOnceAndItsControlsAreOff() {
    QFETCH(bool, missing);
    QFETCH(QString, error);
    const QString library = data_->path() + QStringLiteral("/Pelora.VYL");
    if (missing) {
        QFile::remove(library);
    } else {
        QByteArray bytes = readBytes(library);
        bytes[3] = static_cast<char>(bytes[3] ^ 0x20);
        writeBytes(library, bytes);
    }
    writeSettings("[Pelora]\nWriteMode=2\n");
    {
        MainWindow w;
        QVERIFY(prompter_.messages.isEmpty());
        w.show();
        // The first show's messages wait for the window on the screen.
        QCoreApplication::processEvents();
        QCOMPARE(prompter_.messages.size(), 1);
        QVERIFY2(
            prompter_.messages.first().startsWith(QStringLiteral("佩罗拉: ") + error + QLatin1Char('\n')),
            qPrintable(prompter_.messages.first()));
        QVERIFY(prompter_.messages.first().contains(QStringLiteral("仍然可以写作文")));
        QVERIFY(!w.libraryAvailable());
        QCOMPARE(w.templateList()->count(), 0);
        QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
        QVERIFY(w.wizardPanel()->isVisibleTo(&w));
        QVERIFY(!w.templatePanel()->isVisibleTo(&w));
        QAction* templateMode = w.commands()->action(Command::TemplateMode);
        QVERIFY(!templateMode->isEnabled());
        QCOMPARE(templateMode->statusTip(), MainWindow::libraryHint());
        QVERIFY(!w.startWizardButton()->isEnabled());
        QCOMPARE(w.startWizardButton()->statusTip(), MainWindow::libraryHint());
        QTest::keyClicks(w.editor(), QStringLiteral("abc"));
        QCOMPARE(w.editor()->toPlainText(), QStringLiteral("abc"));
        w.hide();
        w.show();
        // The first show's messages wait for the window on the screen.
        QCoreApplication::processEvents();
        QCOMPARE(prompter_.messages.size(), 1);
        w.editor()->document()->setModified(false);
        QVERIFY(w.close());
    }
    QVERIFY(readBytes(settingsPath()).contains("WriteMode=2"));
}

// A library whose middle entry claims to be a zlib stream but is not one;
// the whole-file CRC matches, so only reading the entry finds the damage.
void TestMainWindow::damagedTemplateEntryIsReportedAndTheEditorKept() {
    const std::string good = toGbk(QStringLiteral("　　开头。\r\n"));
    const std::string bad = "this is not a zlib stream";
    std::string body = good + bad;
    std::string records;
    auto record = [&](const QString& name, std::int32_t offset, const std::string& data, bool stored) {
        ArchiveEntry e;
        e.name = toGbk(name);
        e.size = static_cast<std::int32_t>(data.size());
        e.packedSize = e.size;
        e.offset = offset;
        e.crc = crc32Of(data);
        e.stored = stored ? 1 : 0;
        const EntryRecordBytes r = encodeEntry(e);
        records.append(reinterpret_cast<const char*>(r.data()), r.size());
    };
    record(QStringLiteral("开头-记叙文-记人-家庭-坏.txt"), 0, good, true);
    record(QStringLiteral("段落-记叙文-记人-家庭-坏.txt"), static_cast<std::int32_t>(good.size()), bad,
           false);
    ArchiveTrailer t;
    t.count = 2;
    t.marker = 1;
    t.dirOffset = static_cast<std::int32_t>(body.size());
    body += records;
    t.crc = crc32Of(body);
    const TrailerBytes tb = encodeTrailer(t);
    body.append(reinterpret_cast<const char*>(tb.data()), tb.size());
    writeBytes(data_->path() + QStringLiteral("/Pelora.VYL"), QByteArray::fromStdString(body));

    MainWindow w;
    QCOMPARE(w.templateList()->count(), 1);
    w.editor()->setPlainText(QStringLiteral("我的作文"));
    // 替换 to the question before the pupil's text is replaced.
    prompter_.answer = Prompter::Answer::Yes;
    emit w.templateChosen(0);
    QCOMPARE(prompter_.messages, QStringList{QStringLiteral("佩罗拉: 文件 (1) 被损坏")});
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("我的作文"));
    QVERIFY(QDir(QString::fromStdString(WorkFolder::path())).isEmpty());
}

void TestMainWindow::damagedFilesAreKeptAsideAndReported_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("garbage");
    QTest::addColumn<bool>("writtenAfresh"); // at close, by this run
    QTest::newRow("settings") << QStringLiteral("pelora.ini")
                              << QByteArray("WriteMode 2 without any equals sign\n\x01\x02") << true;
    QTest::newRow("recentList") << QStringLiteral("recent.txt")
                                << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
    QTest::newRow("barLayout") << QStringLiteral("toolbars.ini") << QByteArray("\0\0\0\0\x17garbage", 12)
                               << true;
}

// A damaged settings file used to make every later choice vanish without a
// word: it is now kept aside once, the defaults are used, the status bar says
// so, and the next close writes the file afresh.
void TestMainWindow::damagedFilesAreKeptAsideAndReported() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, garbage);
    QFETCH(bool, writtenAfresh);
    const QString path = config_->path() + QStringLiteral("/pelora/") + fileName;
    QDir().mkpath(config_->path() + QStringLiteral("/pelora"));
    writeBytes(path, garbage);
    {
        MainWindow w;
        w.show();
        // The first show's messages wait for the window on the screen.
        QCoreApplication::processEvents();
        QCOMPARE(w.writeMode(), WriteMode::Automatic);
        QVERIFY(prompter_.messages.isEmpty());
        QVERIFY2(w.statusBar()->currentMessage().contains(fileName + QStringLiteral(".damaged")),
                 qPrintable(w.statusBar()->currentMessage()));
        QCOMPARE(readBytes(path + QStringLiteral(".damaged")), garbage);
        // Until the pupil starts to write.
        QTest::keyClicks(w.editor(), QStringLiteral("a"));
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        w.editor()->document()->setModified(false);
        QVERIFY(w.close());
    }
    QCOMPARE(QFile::exists(path), writtenAfresh);
    MainWindow next;
    next.show();
    QCOMPARE(next.statusBar()->currentMessage(), QString());
    QVERIFY(next.close());
}

void TestMainWindow::toolbarLayoutIsKept() {
    {
        MainWindow w;
        w.show();
        w.toolsBar()->hide();
        QVERIFY(w.close());
    }
    MainWindow again;
    again.show();
    QVERIFY(again.toolsBar()->isHidden());
    QVERIFY(!again.writeModeBar()->isHidden());
}

// A pupil types Chinese through an input method: no text control of the
// window may turn it off or ask for Latin letters only, and a commit to the
// editor reaches the document.
void TestMainWindow::everyTextControlTakesAnInputMethod() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The find and replace bars are made when first needed.
    QVERIFY(w.findBar() != nullptr && w.replaceBar() != nullptr);
    QList<QWidget*> controls;
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget)) {
            controls << widget;
        }
    }
    QVERIFY(controls.size() >= 3); // the editor and the find and replace boxes at least
    for (QWidget* control : controls) {
        const QString name = control->objectName() + QStringLiteral(" (") +
                             QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(")");
        QVERIFY2(control->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(name));
        QVERIFY2(!(control->inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhHiddenText)), qPrintable(name));
    }
    auto* editor = w.findChild<RichEditor*>(QStringLiteral("PLRW"));
    QVERIFY(editor != nullptr);
    editor->setFocus();
    QVERIFY(editor->inputMethodQuery(Qt::ImEnabled).toBool());
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("我的妈妈"));
    QCoreApplication::sendEvent(editor, &committing);
    QCOMPARE(QByteArray::fromStdString(editor->getPlainText()),
             QByteArray::fromStdString(toGbk(QStringLiteral("我的妈妈"))));
    w.setAutoLoadDayTip(false);
    QVERIFY(w.close());
}

void TestMainWindow::templateListHintStaysWhileThePointerMoves() {
    writeSettings("[Pelora]\nWriteMode=2\nAutoLoadDayTip=0\n");
    makeLibrary({QStringLiteral("段落-记叙文-记人-家庭-B.txt")});
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QListWidget* list = w.templateList();
    const QString hint = QStringLiteral("点击此处自动插入选择的作文模板");
    // The pointer comes to rest over a row, then moves on a little, over the
    // row and below the rows: each time Qt asks again for the hint.
    const QPoint row = list->visualItemRect(list->item(0)).center();
    for (const QPoint at : {row, row + QPoint(1, 1), QPoint(row.x(), list->viewport()->height() - 4)}) {
        QHelpEvent ask(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &ask);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
    }
    // Qt takes a hint down 300 ms after it is asked to.
    QTest::qWait(400);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
