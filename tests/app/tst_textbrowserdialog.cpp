// The window of the four browsers on a library made by our writer: each
// kind's title, names and texts, 查找 and 下一个 to the end of the scan, the
// full-text mode, 确定 with the kind's insertion, Enter, a missing entry.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "ToolWindowTestSupport.hpp"
#include "app/tools/TextBrowserDialog.hpp"

using namespace pelora;
using test::gbk;

// Registered so the browser kind can serve as a QTest data column.
Q_DECLARE_METATYPE(pelora::BrowserKind)

namespace {

// Fields are separated by '|' and records end in CRLF. 唐诗 records have four fields (name, author,
// source, text), 宋词 and 元曲 have three, and 名言 two. Row numbers in the data rows count records from
// the top of each file. The last 唐诗 source looks like markup for hintsArePlainText. The second 名言
// record's text is exactly a leading part of the first's.
const QList<QPair<QString, QString>> kLibrary = {
    {QStringLiteral("TangShi.ZWK"),
     QStringLiteral("静夜思|李白|唐诗三百首|床前明月光，疑是地上霜。举头望明月，低头思故乡。\r\n"
                    "春晓|孟浩然|唐诗三百首|春眠不觉晓，处处闻啼鸟。\r\n"
                    "月下独酌|李白|唐诗三百首|花间一壶酒，独酌无相亲。\r\n"
                    "登鹳雀楼|王之涣|<b>粗</b>|白日依山尽，黄河入海流。\r\n")},
    {QStringLiteral("SongCi.ZWK"), QStringLiteral("水调歌头·明月几时有|苏轼|明月几时有？把酒问青天。\r\n"
                                                  "念奴娇·赤壁怀古|苏轼|大江东去，浪淘尽，千古风流人物。\r\n"
                                                  "声声慢|李清照|寻寻觅觅，冷冷清清，凄凄惨惨戚戚。\r\n")},
    {QStringLiteral("YuanQu.ZWK"), QStringLiteral("天净沙·秋思|马致远|枯藤老树昏鸦，小桥流水人家。\r\n"
                                                  "山坡羊·潼关怀古|张养浩|峰峦如聚，波涛如怒。\r\n"
                                                  "山坡羊·骊山怀古|张养浩|骊山四顾，阿房一炬。\r\n")},
    {QStringLiteral("MingYan.ZWK"),
     QStringLiteral("论语|学而不厌，诲人不倦。\r\n孔子|学而不厌\r\n论语|温故而知新，可以为师矣。\r\n")},
};

} // namespace

// Each test opens the dialog through openWith and inspects it from inside the script. init and
// cleanup rebuild the fixture for every data row, so libraries, editor text and prompter messages
// never carry over between rows.
class TestTextBrowserDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithTheKindsTitleNamesAndHint_data();
    void opensWithTheKindsTitleNamesAndHint();
    void secondModeFindsFirstNextThenEnds_data();
    void secondModeFindsFirstNextThenEnds();
    void firstModeFindsTitlesByAnyPart_data();
    void firstModeFindsTitlesByAnyPart();
    void okReplacesTheSelectionWithTheKindsInsertion_data();
    void okReplacesTheSelectionWithTheKindsInsertion();
    void enterInTheSearchBoxFindsAndLeavesTheWindowOpen();
    void fullTextNarrowsAndARowShowsItsOwnRecord();
    void hintsArePlainText();
    void missingEntryIsReportedAndSearchDoesNothing_data();
    void missingEntryIsReportedAndSearchDoesNothing();

private:
    void kindColumns();
    void openWith(BrowserKind kind, const std::function<void(TextBrowserDialog&)>& script);
    template <typename T> static T* child(QDialog& d, const QString& name) {
        T* widget = d.findChild<T*>(name);
        if (widget == nullptr) {
            // qFatal stops the whole run and names the missing control, instead of letting a test
            // dereference null.
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }
    static QString prefixOf(BrowserKind kind) {
        static const char* const kPrefixes[] = {"TS", "SC", "YQ", "MY"};
        // The table is indexed by the kind's integer value; controls are named by this prefix plus
        // a suffix, such as "TS" plus "List".
        return QString::fromLatin1(kPrefixes[static_cast<int>(kind)]);
    }

    std::unique_ptr<test::ToolWindowFixture> fx_;
};

void TestTextBrowserDialog::init() {
    fx_ = std::make_unique<test::ToolWindowFixture>();
    // Every test starts with the four-file library; missingEntryIsReportedAndSearchDoesNothing
    // replaces it.
    fx_->makeLibrary(kLibrary);
}

void TestTextBrowserDialog::cleanup() {
    fx_.reset();
}

void TestTextBrowserDialog::openWith(BrowserKind kind,
                                     const std::function<void(TextBrowserDialog&)>& script) {
    // The lambda captures script by reference, so it must run before openWith returns.
    fx_->runner.script = [&](QDialog& d) { script(static_cast<TextBrowserDialog&>(d)); };
    TextBrowserDialog::open(fx_->context(), kind);
    // Checking that the runner ran once makes a dialog that never opened fail instead of passing
    // with its checks unrun.
    QCOMPARE(fx_->runner.runs, 1);
}

void TestTextBrowserDialog::kindColumns() {
    QTest::addColumn<BrowserKind>("kind");
}

void TestTextBrowserDialog::opensWithTheKindsTitleNamesAndHint_data() {
    kindColumns();
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("rows");
    // The last column is the record count of the kind's file in kLibrary.
    QTest::newRow("唐诗") << BrowserKind::TangPoems << "写作工具 -- 唐诗精选"
                          << QStringList{"TSName", "TSAuthor", "TSFrom", "TSText"}
                          << "提示：在“查找关键字”中输入唐诗的名称来查找。" << 4;
    QTest::newRow("宋词") << BrowserKind::SongLyrics << "写作工具 -- 宋词精选"
                          << QStringList{"SCName", "SCAuthor", "SCMean"}
                          << "提示：在“查找关键字”中输入宋词的名称来查找。" << 3;
    QTest::newRow("元曲") << BrowserKind::YuanSongs << "写作工具 -- 元曲精选"
                          << QStringList{"YQName", "YQAuthor", "YQMean"}
                          << "提示：在“查找关键字”中输入元曲的名称来查找。" << 3;
    QTest::newRow("名言") << BrowserKind::Sayings << "写作工具 -- 名人名言"
                          << QStringList{"MYAuthor", "MYText"} << "提示：在“查找关键字”中输入名言内容来查找。"
                          << 3;
}

void TestTextBrowserDialog::opensWithTheKindsTitleNamesAndHint() {
    QFETCH(BrowserKind, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, boxes);
    QFETCH(QString, hint);
    QFETCH(int, rows);
    openWith(kind, [&](TextBrowserDialog& d) {
        QCOMPARE(d.windowTitle(), title);
        QCOMPARE(child<QListView>(d, prefixOf(kind) + "List")->model()->rowCount(), rows);
        // Called only for its fatal check that the keyword box exists.
        child<QLineEdit>(d, prefixOf(kind) + "Keyword");
        for (const QString& box : boxes) {
            QVERIFY2(d.findChild<QWidget*>(box) != nullptr, qPrintable(box));
        }
        QCOMPARE(child<QLabel>(d, "TipLabel")->text(), hint);
        QCOMPARE(child<QComboBox>(d, "FindMode")->currentIndex(), 0);
        // The index that the browser reports as its full-text mode must point at the item labelled
        // 全文.
        QCOMPARE(child<QComboBox>(d, "FindMode")->itemText(d.browser().fullTextMode()),
                 QStringLiteral("全文"));
        // 下一个 stays disabled until a search has run.
        QVERIFY(!child<QPushButton>(d, "FindNextBtn")->isEnabled());
    });
    QVERIFY(fx_->prompter.messages.isEmpty());
}

void TestTextBrowserDialog::secondModeFindsFirstNextThenEnds_data() {
    kindColumns();
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Mode 1 matches the keyword in the second field. For example, 李白 is the author of 唐诗 rows 0
    // and 2, so 查找 lands on 0 and 下一个 on 2. 张养浩 ends on the file's last record.
    QTest::newRow("唐诗 by author") << BrowserKind::TangPoems << "李白" << 0 << 2;
    QTest::newRow("宋词 by author") << BrowserKind::SongLyrics << "苏轼" << 0 << 1;
    QTest::newRow("元曲 by author, the last record") << BrowserKind::YuanSongs << "张养浩" << 1 << 2;
    QTest::newRow("名言 by source") << BrowserKind::Sayings << "论语" << 0 << 2;
}

void TestTextBrowserDialog::secondModeFindsFirstNextThenEnds() {
    QFETCH(BrowserKind, kind);
    QFETCH(QString, keyword);
    QFETCH(int, first);
    QFETCH(int, second);
    openWith(kind, [&](TextBrowserDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(1);
        child<QLineEdit>(d, prefixOf(kind) + "Keyword")->setText(keyword);
        QListView* list = child<QListView>(d, prefixOf(kind) + "List");
        QPushButton* next = child<QPushButton>(d, "FindNextBtn");
        child<QPushButton>(d, "FindBtn")->click();
        QCOMPARE(list->currentIndex().row(), first);
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(list->currentIndex().row(), second);
        QVERIFY(fx_->prompter.messages.isEmpty());
        // A third click past the last match reports the end, disables 下一个 and leaves the selection
        // on the second match.
        next->click();
        QCOMPARE(fx_->prompter.messages,
                 QStringList{QStringLiteral("佩罗拉: 已经找到最后一条，没有找到相关记录！")});
        QVERIFY(!next->isEnabled());
        QCOMPARE(list->currentIndex().row(), second);
    });
}

void TestTextBrowserDialog::firstModeFindsTitlesByAnyPart_data() {
    kindColumns();
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("rows"); // 查找, then 下一个 until the message
    QTest::newRow("宋词 by the tune name") << BrowserKind::SongLyrics << "水调歌头" << QList<int>{0};
    QTest::newRow("宋词 by the words after the dot")
        << BrowserKind::SongLyrics << "赤壁怀古" << QList<int>{1};
    QTest::newRow("宋词 by the whole title") << BrowserKind::SongLyrics << "声声慢" << QList<int>{2};
    // 山坡羊 begins two titles, so 查找 lands on row 1 and 下一个 on row 2. An empty list means 查找 itself
    // reports the end.
    QTest::newRow("元曲 by a tune name two share") << BrowserKind::YuanSongs << "山坡羊" << QList<int>{1, 2};
    QTest::newRow("唐诗 by a part") << BrowserKind::TangPoems << "鹳雀" << QList<int>{3};
    QTest::newRow("唐诗 nothing") << BrowserKind::TangPoems << "水调歌头" << QList<int>{};
    // The sayings are no titles: whole ones only.
    QTest::newRow("名言 whole only") << BrowserKind::Sayings << "学而不厌" << QList<int>{1};
}

void TestTextBrowserDialog::firstModeFindsTitlesByAnyPart() {
    QFETCH(BrowserKind, kind);
    QFETCH(QString, keyword);
    QFETCH(QList<int>, rows);
    openWith(kind, [&](TextBrowserDialog& d) {
        QCOMPARE(child<QComboBox>(d, "FindMode")->currentIndex(), 0);
        child<QLineEdit>(d, prefixOf(kind) + "Keyword")->setText(keyword);
        QListView* list = child<QListView>(d, prefixOf(kind) + "List");
        QPushButton* next = child<QPushButton>(d, "FindNextBtn");
        child<QPushButton>(d, "FindBtn")->click();
        // Each expected hit must be current with no message yet; clicking 下一个 after the last hit
        // produces the end message checked below.
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(list->currentIndex().row(), rows[i]);
            QVERIFY(fx_->prompter.messages.isEmpty());
            next->click();
        }
        QCOMPARE(fx_->prompter.messages,
                 QStringList{QStringLiteral("佩罗拉: 已经找到最后一条，没有找到相关记录！")});
        QVERIFY(!next->isEnabled());
    });
}

void TestTextBrowserDialog::okReplacesTheSelectionWithTheKindsInsertion_data() {
    kindColumns();
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("inserted");
    // The inserted text is the record's text field; for 名言 it is followed by " —— " and the
    // record's first field.
    QTest::newRow("唐诗") << BrowserKind::TangPoems << "春晓"
                          << "春眠不觉晓，处处闻啼鸟。";
    QTest::newRow("宋词") << BrowserKind::SongLyrics << "声声慢"
                          << "寻寻觅觅，冷冷清清，凄凄惨惨戚戚。";
    QTest::newRow("元曲") << BrowserKind::YuanSongs << "天净沙·秋思"
                          << "枯藤老树昏鸦，小桥流水人家。";
    QTest::newRow("名言 with its source") << BrowserKind::Sayings << "学而不厌"
                                          << "学而不厌 —— 孔子";
}

void TestTextBrowserDialog::okReplacesTheSelectionWithTheKindsInsertion() {
    QFETCH(BrowserKind, kind);
    QFETCH(QString, keyword);
    QFETCH(QString, inserted);
    fx_->editor.setPlainText("[old]");
    // Expecting "[" + inserted + "]" afterwards shows that the selection from 1 to 4 is replaced
    // while the brackets around it are kept.
    fx_->editor.setSelection(1, 4);
    openWith(kind, [&](TextBrowserDialog& d) {
        child<QLineEdit>(d, prefixOf(kind) + "Keyword")->setText(keyword);
        child<QPushButton>(d, "FindBtn")->click();
        // Button1 inserts the found record, then accepts and hides the dialog.
        child<QPushButton>(d, "Button1")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    // The editor holds encoded text, so it is converted back with test::utf8 before being
    // compared.
    QCOMPARE(test::utf8(fx_->editor.getPlainText()), QStringLiteral("[") + inserted + QStringLiteral("]"));
    QVERIFY(fx_->editor.focusRequests() > 0);
}

void TestTextBrowserDialog::enterInTheSearchBoxFindsAndLeavesTheWindowOpen() {
    openWith(BrowserKind::TangPoems, [&](TextBrowserDialog& d) {
        QLineEdit* keyword = child<QLineEdit>(d, "TSKeyword");
        keyword->setText(QStringLiteral("登鹳雀楼"));
        keyword->setFocus();
        QTest::keyClick(keyword, Qt::Key_Return);
        // Enter runs a search without accepting the dialog.
        QVERIFY(d.isVisible());
        QCOMPARE(child<QLineEdit>(d, "TSAuthor")->text(), QStringLiteral("王之涣"));
        // One search per Enter, not a default button's as well.
        keyword->setText(QStringLiteral("黄鹤楼"));
        QTest::keyClick(keyword, Qt::Key_Return);
        QCOMPARE(fx_->prompter.messages,
                 QStringList{QStringLiteral("佩罗拉: 已经找到最后一条，没有找到相关记录！")});
        // Button2 rejects the dialog, so the editor stays empty.
        child<QPushButton>(d, "Button2")->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    });
    QCOMPARE(fx_->editor.getPlainText(), "");
}

void TestTextBrowserDialog::fullTextNarrowsAndARowShowsItsOwnRecord() {
    openWith(BrowserKind::TangPoems, [&](TextBrowserDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(d.browser().fullTextMode());
        QLineEdit* keyword = child<QLineEdit>(d, "TSKeyword");
        QListView* list = child<QListView>(d, "TSList");
        // The keyword leaves out the comma in 静夜思's first line, yet one row is found. The list
        // narrows as the text is set, without 查找.
        keyword->setText(QStringLiteral("床前明月光疑是地上霜"));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(child<QLabel>(d, "FoundLabel")->text(), QStringLiteral("找到 1 条"));
        keyword->setText(QStringLiteral("李白"));
        QCOMPARE(list->model()->rowCount(), 2);
        // Row 1 of the narrowed list shows 月下独酌, the record behind that row, not 春晓 at row 1 of
        // the file.
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(child<QLineEdit>(d, "TSName")->text(), QStringLiteral("月下独酌"));
        QCOMPARE(child<QPlainTextEdit>(d, "TSText")->toPlainText(),
                 QStringLiteral("花间一壶酒，独酌无相亲。"));
        // In full-text mode, 查找 and 下一个 walk only the narrowed rows: 静夜思, then 月下独酌, then the end
        // message.
        child<QPushButton>(d, "FindBtn")->click();
        QCOMPARE(child<QLineEdit>(d, "TSName")->text(), QStringLiteral("静夜思"));
        child<QPushButton>(d, "FindNextBtn")->click();
        QCOMPARE(child<QLineEdit>(d, "TSName")->text(), QStringLiteral("月下独酌"));
        child<QPushButton>(d, "FindNextBtn")->click();
        QCOMPARE(fx_->prompter.messages,
                 QStringList{QStringLiteral("佩罗拉: 已经找到最后一条，没有找到相关记录！")});
        // Going back to mode 0 restores all four rows and empties the count label.
        child<QComboBox>(d, "FindMode")->setCurrentIndex(0);
        QCOMPARE(list->model()->rowCount(), 4);
        QVERIFY(child<QLabel>(d, "FoundLabel")->text().isEmpty());
    });
}

void TestTextBrowserDialog::hintsArePlainText() {
    openWith(BrowserKind::TangPoems, [&](TextBrowserDialog& d) {
        QListView* list = child<QListView>(d, "TSList");
        list->setCurrentIndex(list->model()->index(0, 0));
        // The list's tooltip joins name, author and source with newlines.
        QCOMPARE(list->toolTip(), QStringLiteral("名称：静夜思\n作者：李白\n出处：唐诗三百首"));
        QCOMPARE(child<QLineEdit>(d, "TSAuthor")->toolTip(), QStringLiteral("李白"));
        // A source that looks like markup is shown as it is written.
        list->setCurrentIndex(list->model()->index(3, 0));
        const QString hint = child<QLineEdit>(d, "TSFrom")->toolTip();
        // The tooltip holds the source escaped, so the markup is displayed as text, while the line
        // edit keeps the raw characters.
        QVERIFY2(hint.contains(QStringLiteral("&lt;b&gt;粗&lt;/b&gt;")), qPrintable(hint));
        QCOMPARE(child<QLineEdit>(d, "TSFrom")->text(), QStringLiteral("<b>粗</b>"));
    });
}

void TestTextBrowserDialog::missingEntryIsReportedAndSearchDoesNothing_data() {
    kindColumns();
    QTest::newRow("唐诗") << BrowserKind::TangPoems;
    QTest::newRow("名言") << BrowserKind::Sayings;
}

void TestTextBrowserDialog::missingEntryIsReportedAndSearchDoesNothing() {
    QFETCH(BrowserKind, kind);
    // The library holds only an unrelated file, so the kind's own file is missing.
    fx_->makeLibrary({{QStringLiteral("ChengYu.ZWK"), QStringLiteral("a|b\r\n")}});
    openWith(kind, [&](TextBrowserDialog& d) {
        QCOMPARE(fx_->prompter.messages, QStringList{QStringLiteral("佩罗拉: 没有找到文件")});
        QCOMPARE(child<QListView>(d, prefixOf(kind) + "List")->model()->rowCount(), 0);
        // With no file loaded, the mode box has no current item.
        QCOMPARE(child<QComboBox>(d, "FindMode")->currentIndex(), -1);
        child<QPushButton>(d, "FindBtn")->click();
        // 查找 adds no message to the one reported on opening.
        QCOMPARE(fx_->prompter.messages.size(), 1);
        child<QPushButton>(d, "Button1")->click();
    });
    QCOMPARE(fx_->editor.getPlainText(), "");
    // The run leaves nothing behind in the work folder.
    QVERIFY(test::ToolWindowFixture::workFolderIsEmpty());
}

QTEST_MAIN(TestTextBrowserDialog)
#include "tst_textbrowserdialog.moc"
