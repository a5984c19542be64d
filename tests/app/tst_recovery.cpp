// Recovery after a crash as the pupil meets it: the copy written while the
// essay holds unsaved changes and removed when it is saved or closed; at the
// next start the window 恢复文档 listing what a crash left, and the chosen
// essay recovered into a new unsaved document, never over its file.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "ExtrasTestSupport.hpp"
#include "app/MainWindow.hpp"
#include "app/document/DocumentActions.hpp"
#include "app/document/RecoveryDialog.hpp"
#include "app/document/RecoveryKeeper.hpp"
#include "app/document/RichTextAdapter.hpp"
#include "core/base/System.hpp"
#include "core/document/Recovery.hpp"
#include "core/document/RtfWriter.hpp"

using namespace pelora;

namespace {

// Answers every question with `answer` and records the messages.
class AnsweringPrompter : public test::RecordingPrompter {
public:
    Answer question(QWidget*, const QString& caption, const QString& text, bool) override {
        events << QStringLiteral("%1? %2").arg(caption, text);
        return answer;
    }
    Answer answer = Answer::No;
};

// A process id that names no process any more.
int endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<int>(child);
}

std::string rtfOf(const QString& text) {
    QTextEdit edit;
    edit.setPlainText(text);
    return RtfWriter::write(RichTextAdapter::fromEdit(edit));
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void leftOverEssayIsRecoveredAsANewUnsavedDocument();
    void laterKeepsTheCopiesAndDeleteAsksFirst_data();
    void laterKeepsTheCopiesAndDeleteAsksFirst();
    void aCopyIsKeptWhileChangesAreUnsavedAndGoesWhenSaved();
    void aCleanCloseRemovesTheCopy();

private:
    QString folder() const { return state_->path() + QStringLiteral("/recovery/"); }
    std::string writeLeftOver(const QString& title, const QString& file, const QString& text,
                              std::int64_t savedAt = 1765620000);

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> state_;
    std::unique_ptr<QTemporaryDir> documents_;
    std::unique_ptr<test::InstalledFakes> fakes_;
    AnsweringPrompter prompter_;
    Prompter* previous_ = nullptr;
};

void TestRecovery::init() {
    config_ = std::make_unique<QTemporaryDir>();
    data_ = std::make_unique<QTemporaryDir>();
    state_ = std::make_unique<QTemporaryDir>();
    documents_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qputenv("PELORA_DATA_DIR", data_->path().toUtf8());
    test::makeTipsLibrary(data_->path(), {QStringLiteral("先列提纲。")});
    // No daily tip at start.
    QDir().mkpath(config_->path() + QStringLiteral("/pelora"));
    QFile ini(config_->path() + QStringLiteral("/pelora/pelora.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Pelora]\nAutoLoadDayTip=0\n");
    ini.close();
    fakes_ = std::make_unique<test::InstalledFakes>();
    prompter_.events.clear();
    prompter_.answer = Prompter::Answer::No;
    previous_ = Prompter::install(&prompter_);
}

void TestRecovery::cleanup() {
    Prompter::install(previous_);
    fakes_.reset();
    qunsetenv("PELORA_DATA_DIR");
}

std::string TestRecovery::writeLeftOver(const QString& title, const QString& file, const QString& text,
                                        std::int64_t savedAt) {
    RecoveryRecord r;
    r.id = std::to_string(endedProcessId()) + "-1.rec";
    r.host = currentHostName();
    r.boot = currentBootId();
    r.savedAt = savedAt;
    r.title = QFile::encodeName(title).toStdString();
    r.filePath = QFile::encodeName(file).toStdString();
    r.firstLine = toGbk(text.section(QLatin1Char('\n'), 0, 0));
    r.content = rtfOf(text);
    QDir().mkpath(folder());
    QFile f(folder() + QString::fromStdString(r.id));
    f.open(QIODevice::WriteOnly);
    const std::string bytes = encodeRecoveryRecord(r);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return r.id;
}

void TestRecovery::leftOverEssayIsRecoveredAsANewUnsavedDocument() {
    const QString file = documents_->path() + QStringLiteral("/作文1.plw");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 saved an hour ago}");
    }
    const std::string id =
        writeLeftOver(file, file, QStringLiteral("我的妈妈\n妈妈每天早上六点起床。"), 1765620000);
    QStringList rows;
    fakes_->runner.script = [&](QDialog& d) {
        auto& dialog = static_cast<RecoveryDialog&>(d);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("恢复文档"));
        for (int i = 0; i < dialog.list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.list()->topLevelItem(i);
            rows << item->text(0) + QLatin1Char('|') + item->text(2);
            QCOMPARE(item->text(1), QDateTime::fromSecsSinceEpoch(1765620000).toString("yyyy-MM-dd HH:mm"));
        }
        dialog.recoverButton()->click();
    };
    MainWindow w;
    w.keepRecoveryCopies(folder().toStdString());
    w.show();
    // The first show's messages and windows wait for the window on the screen.
    QCoreApplication::processEvents();
    QCOMPARE(fakes_->runner.names, QStringList{"RecoveryDialog"});
    QCOMPARE(rows, QStringList{QStringLiteral("作文1.plw|我的妈妈")});
    QCOMPARE(w.editor()->toPlainText(), QStringLiteral("我的妈妈\n妈妈每天早上六点起床。"));
    QVERIFY(w.editor()->document()->isModified());
    QCOMPARE(w.statusText(3), QStringLiteral("未命名1"));
    // Never over the file: it is as it was, and the document has no name.
    QCOMPARE(readBytes(file), QByteArray("{\\rtf1 saved an hour ago}"));
    QVERIFY(w.documents()->session().state().isUntitled());
    // The copy is this window's now: no other program offers it again.
    QVERIFY(!QFile::exists(folder() + QString::fromStdString(id)));
    QVERIFY(QFile::exists(QString::fromStdString(w.documents()->recovery()->recordPath())));
    QVERIFY(RecoveryFolder(folder().toStdString()).leftOver().empty());
    prompter_.answer = Prompter::Answer::No;
    QVERIFY(w.close());
}

void TestRecovery::laterKeepsTheCopiesAndDeleteAsksFirst_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("以后再说") << "LaterButton" << static_cast<int>(Prompter::Answer::No) << true;
    QTest::newRow("删除, 不") << "DeleteRecoveryButton" << static_cast<int>(Prompter::Answer::No) << true;
    QTest::newRow("删除, 是") << "DeleteRecoveryButton" << static_cast<int>(Prompter::Answer::Yes) << false;
}

void TestRecovery::laterKeepsTheCopiesAndDeleteAsksFirst() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, kept);
    const std::string id = writeLeftOver(QStringLiteral("未命名1"), QString(), QStringLiteral("春天来了"));
    prompter_.answer = static_cast<Prompter::Answer>(answer);
    fakes_->runner.script = [&](QDialog& d) {
        QCOMPARE(static_cast<RecoveryDialog&>(d).list()->topLevelItem(0)->text(0), QStringLiteral("未命名1"));
        d.findChild<QPushButton*>(button)->click();
        if (d.isVisible()) {
            static_cast<RecoveryDialog&>(d).laterButton()->click();
        }
    };
    MainWindow w;
    w.keepRecoveryCopies(folder().toStdString());
    w.show();
    // The first show's messages and windows wait for the window on the screen.
    QCoreApplication::processEvents();
    QCOMPARE(fakes_->runner.runs, 1);
    QCOMPARE(w.editor()->toPlainText(), QString());
    QCOMPARE(QFile::exists(folder() + QString::fromStdString(id)), kept);
    QCOMPARE(prompter_.events.size(), button == QLatin1String("LaterButton") ? 0 : 1);
    QVERIFY(w.close());
}

void TestRecovery::aCopyIsKeptWhileChangesAreUnsavedAndGoesWhenSaved() {
    MainWindow w;
    w.keepRecoveryCopies(folder().toStdString());
    w.show();
    // The first show's messages and windows wait for the window on the screen.
    QCoreApplication::processEvents();
    QCOMPARE(fakes_->runner.runs, 0); // nothing left over
    RecoveryKeeper* keeper = w.documents()->recovery();
    const QString copy = QString::fromStdString(keeper->recordPath());
    QTest::keyClicks(w.editor(), QStringLiteral("abc"));
    QVERIFY(keeper->copyDue());
    keeper->writeNow();
    const auto record = decodeRecoveryRecord(readBytes(copy).toStdString());
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->firstLine), QStringLiteral("abc"));
    QCOMPARE(QString::fromStdString(record->title), QStringLiteral("未命名1"));
    QVERIFY(QByteArray::fromStdString(record->content).contains("abc"));
    // Saved: nothing to recover.
    w.editor()->document()->setModified(false);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!keeper->copyDue());
    QVERIFY(w.close());
}

void TestRecovery::aCleanCloseRemovesTheCopy() {
    QString copy;
    {
        MainWindow w;
        w.keepRecoveryCopies(folder().toStdString());
        w.show();
        // The first show's messages and windows wait for the window on the screen.
        QCoreApplication::processEvents();
        copy = QString::fromStdString(w.documents()->recovery()->recordPath());
        QTest::keyClicks(w.editor(), QStringLiteral("abc"));
        w.documents()->recovery()->writeNow();
        QVERIFY(QFile::exists(copy));
        prompter_.answer = Prompter::Answer::No; // 不保存
        QVERIFY(w.close());
        QVERIFY(!QFile::exists(copy));
    }
    // A window that goes without a clean close keeps it.
    MainWindow w;
    w.keepRecoveryCopies(folder().toStdString());
    copy = QString::fromStdString(w.documents()->recovery()->recordPath());
    QTest::keyClicks(w.editor(), QStringLiteral("abc"));
    w.documents()->recovery()->writeNow();
    QVERIFY(QFile::exists(copy));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
