// What a desktop user expects of the main window: a title naming the
// document, the program's icon, a size remembered between starts, the help
// in a window of its own, and Qt's own buttons in Chinese.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "app/MainWindow.hpp"
#include "app/commands/CommandLayout.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/Prompter.hpp"
#include "app/shell/Translations.hpp"

using namespace pelora;

namespace {

class SilentPrompter : public Prompter {
public:
    void message(QWidget*, const QString&, const QString&, Icon) override {}
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void beep() override {}
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleNamesTheDocumentAndItsChanges();
    void newDocumentTitleNamesTheProgramOnceWithoutAMark_data();
    void newDocumentTitleNamesTheProgramOnceWithoutAMark();
    void windowHasTheProgramIcon();
    void firstStartIsRoomyAndTheSizeIsKept();
    void f1ShowsTheHelpInAWindowOfItsOwn();
    void helpNamesEveryItemAndKeyAndShowsItsPictures();
    void standardButtonsSpeakChinese();

private:
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QTemporaryDir> data_;
    SilentPrompter prompter_;
    Prompter* previous_ = nullptr;
};

void TestDesktop::init() {
    config_ = std::make_unique<QTemporaryDir>();
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", config_->path().toUtf8());
    qputenv("PELORA_DATA_DIR", data_->path().toUtf8());
    previous_ = Prompter::install(&prompter_);
}

void TestDesktop::cleanup() {
    Prompter::install(previous_);
    qunsetenv("PELORA_DATA_DIR");
}

void TestDesktop::titleNamesTheDocumentAndItsChanges() {
    MainWindow w;
    w.setAutoLoadDayTip(false);
    QCOMPARE(w.windowTitle(), QStringLiteral("未命名1[*] - 佩罗拉"));
    QVERIFY(!w.isWindowModified());
    w.editor()->insertPlainText(QStringLiteral("大熊猫"));
    QVERIFY(w.isWindowModified());
    w.setStatusText(3, QStringLiteral("/home/pupil/作文/熊猫.plw"));
    QCOMPARE(w.windowTitle(), QStringLiteral("熊猫.plw[*] - 佩罗拉"));
}

// "未命名2* - 佩罗拉作文助手 — 佩罗拉" was seen after 新建 and after a write-mode
// switch: a mark of changes on an empty document, and the program's name
// twice, as Qt adds the application's display name to a title that does
// not end with it. The title names the program once and marks only changes.
void TestDesktop::newDocumentTitleNamesTheProgramOnceWithoutAMark_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("changedBefore");
    QTest::newRow("新建") << 0 << false;
    QTest::newRow("新建 after typing, not saved") << 0 << true;
    QTest::newRow("write-mode switch") << 1 << false;
    QTest::newRow("write-mode switch after typing, not saved") << 1 << true;
    QTest::newRow("same write mode again") << 2 << false;
}

void TestDesktop::newDocumentTitleNamesTheProgramOnceWithoutAMark() {
    QFETCH(int, how);
    QFETCH(bool, changedBefore);
    MainWindow w;
    w.setAutoLoadDayTip(false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (changedBefore) {
        QTest::keyClicks(w.richEditor(), QStringLiteral("abc"));
        QVERIFY(w.isWindowModified());
    }
    const WriteMode other =
        w.writeMode() == WriteMode::Automatic ? WriteMode::Template : WriteMode::Automatic;
    switch (how) {
    case 0:
        QTest::keyClick(w.richEditor(), Qt::Key_N, Qt::ControlModifier);
        break;
    case 1:
        w.switchWriteMode(other);
        break;
    default:
        w.switchWriteMode(w.writeMode());
        break;
    }
    QCoreApplication::processEvents();
    QCOMPARE(w.statusText(3), QStringLiteral("未命名2"));
    QVERIFY(!w.isWindowModified());
    QVERIFY(!w.editor()->document()->isModified());
    QCOMPARE(w.windowTitle(), QStringLiteral("未命名2[*] - 佩罗拉"));
    QVERIFY(w.windowTitle().endsWith(QGuiApplication::applicationDisplayName()));
    QCOMPARE(w.windowTitle().count(QStringLiteral("佩罗拉")), 1);
    w.editor()->document()->setModified(false);
    QVERIFY(w.close());
}

void TestDesktop::windowHasTheProgramIcon() {
    MainWindow w;
    QVERIFY(!w.windowIcon().isNull());
    QVERIFY(!w.windowIcon().pixmap(32, 32).isNull());
}

void TestDesktop::firstStartIsRoomyAndTheSizeIsKept() {
    QSize chosen;
    {
        MainWindow w;
        QVERIFY(w.width() > 580 && w.height() > 480);
        w.resize(700, 560);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        chosen = w.size();
        QVERIFY(w.close());
    }
    MainWindow again;
    QCOMPARE(again.size(), chosen);
    QCOMPARE(again.minimumSize(), QSize(580, 480));
}

void TestDesktop::f1ShowsTheHelpInAWindowOfItsOwn() {
    QFile help(data_->filePath(QStringLiteral("pelora-help.html")));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write(
        "<html><body><h1>使用帮助</h1><p><a href=\"#two\">下一节</a></p><h2 id=\"two\">两种书写方式</h2>"
        "</body></html>");
    help.close();
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(w.richEditor(), Qt::Key_F1);
    auto* window = w.findChild<HelpWindow*>();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("两种书写方式")));
    // Asked again, the same window comes forward.
    QTest::keyClick(w.richEditor(), Qt::Key_F1);
    QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
    window->close();
}

// The help a pupil reads (the one the build puts beside the library) names
// every menu, every item of the menus and bars by its caption, and every
// item's key; the pictures it shows lie beside it.
void TestDesktop::helpNamesEveryItemAndKeyAndShowsItsPictures() {
    const QString helpFile =
        QFileInfo(QStringLiteral(PELORA_TEST_LIBRARY)).dir().filePath(QStringLiteral("pelora-help.html"));
    QFile file(helpFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(helpFile));
    const QString html = QString::fromUtf8(file.readAll());
    QTextDocument document;
    document.setHtml(html);
    const QString text = document.toPlainText();
    auto shown = [](const char* caption) {
        // "使用帮助(&H)" reads 使用帮助 in the help.
        return QString::fromUtf8(caption)
            .remove(QRegularExpression(QStringLiteral("\\(&.\\)$")))
            .remove(QLatin1Char('&'));
    };
    QStringList missing;
    for (const MenuPlacement& menu : menuBarPlacement()) {
        if (!text.contains(shown(menu.caption))) {
            missing << shown(menu.caption);
        }
    }
    for (const CommandRow& row : commandRows()) {
        if (!text.contains(shown(row.caption))) {
            missing << shown(row.caption);
        }
        const QString key = QString::fromUtf8(row.keys).section(QLatin1Char(';'), 0, 0).trimmed();
        if (!key.isEmpty() && !text.contains(key)) {
            missing << key;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));

    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch& m : picture.globalMatch(html)) {
        ++pictures;
        const QString image = QFileInfo(helpFile).dir().filePath(m.captured(1));
        QVERIFY2(!QImage(image).isNull(), qPrintable(image));
    }
    QVERIFY(pictures >= 3);
}

void TestDesktop::standardButtonsSpeakChinese() {
    if (!installChineseTranslations(*QCoreApplication::instance())) {
        QSKIP("Qt's Chinese translations are not installed (qt6-translations-l10n)");
    }
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QVERIFY2(box.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")),
             qPrintable(box.button(QDialogButtonBox::Cancel)->text()));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
