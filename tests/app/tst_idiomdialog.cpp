// The idiom lookup window on a library made by our writer: the modes, the
// list, the reading, 确定 and 取消, Enter in the search box, a missing entry.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "ToolWindowTestSupport.hpp"
#include "app/tools/IdiomDialog.hpp"
#include "core/phrases/PhraseReadings.hpp"

using namespace pelora;
using test::gbk;

namespace {

// Each line is "name|meaning" ending in CRLF. There are four idioms, the row count
// opensWithItsTitleAndModeZero expects.
const QString kIdioms = QStringLiteral("行云流水|比喻文章自然流畅。\r\n长治久安|长期太平。\r\n"
                                       "画龙点睛|比喻关键处点明要旨。\r\n画蛇添足|比喻多此一举。\r\n");
// Toned readings keyed by the same names, written to ChengYuPY.ZWK beside the idiom file.
const QString kReadings = QStringLiteral("行云流水|xíng yún liú shuǐ\r\n长治久安|cháng zhì jiǔ ān\r\n"
                                         "画龙点睛|huà lóng diǎn jīng\r\n画蛇添足|huà shé tiān zú\r\n");

// Text as an input method commits it (QTest's key clicks carry Latin-1 only).
void type(QLineEdit* box, const QString& text) {
    // The text goes in as a commit from an input method, so the line edit handles it as typing.
    // Setting the text directly would not do this, which is why cancelAndEscapeClose can use
    // setText.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

} // namespace

class TestIdiomDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithItsTitleAndModeZero();
    void findShowsTheIdiom_data();
    void findShowsTheIdiom();
    void enterInTheBoxFindsAndLeavesTheWindowOpen();
    void okReplacesTheSelectionAndCloses();
    void okWithAnEmptyNameLeavesTheEditorAlone();
    void cancelAndEscapeClose_data();
    void cancelAndEscapeClose();
    void narrowedRowShowsItsOwnIdiom();
    void listHintStaysWhileThePointerMoves();
    void arrowKeysShowLikeAClick();
    void missingEntryIsReportedAndTheWindowStillOpens();
    void withoutReadingsNoReadingShowsAndTheTableIsUsed();
    void narrowingAgainForgetsTheShownIdiom();
    void readingOfYiAndBuIsTheOneTheReadingCommandWrites();

private:
    // Opens the window through its entry point and runs `script` on it.
    void openWith(const std::function<void(IdiomDialog&)>& script);
    // Finds a control by objectName. A missing name calls qFatal, which ends the whole run at once
    // instead of failing one test on a null pointer.
    template <typename T> static T* child(QDialog& d, const char* name) {
        T* widget = d.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    // Created in init and released in cleanup, so each test gets a fresh editor, prompter, runner
    // and library.
    std::unique_ptr<test::ToolWindowFixture> fx_;
};

void TestIdiomDialog::init() {
    fx_ = std::make_unique<test::ToolWindowFixture>();
    // Writes the idiom file and its readings file into the fixture's library. Tests that need
    // another library call makeLibrary again before opening the window.
    fx_->makeLibrary(
        {{QStringLiteral("ChengYu.ZWK"), kIdioms}, {QStringLiteral("ChengYuPY.ZWK"), kReadings}});
}

void TestIdiomDialog::cleanup() {
    fx_.reset();
}

void TestIdiomDialog::openWith(const std::function<void(IdiomDialog&)>& script) {
    // The lambda captures script by reference. This holds because IdiomDialog::open runs the
    // script before openWith returns, and runs == 1 confirms it ran exactly once.
    fx_->runner.script = [&](QDialog& d) { script(static_cast<IdiomDialog&>(d)); };
    IdiomDialog::open(fx_->context());
    QCOMPARE(fx_->runner.runs, 1);
}

void TestIdiomDialog::opensWithItsTitleAndModeZero() {
    openWith([&](IdiomDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("写作工具 -- 成语查询"));
        QCOMPARE(child<QListView>(d, "CYList")->model()->rowCount(), 4);
        QCOMPARE(child<QComboBox>(d, "FindMode")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(d, "FindMode")->count(), 4);
        QCOMPARE(child<QLabel>(d, "CYLabel")->text(), QStringLiteral("成语名称："));
        QCOMPARE(child<QLabel>(d, "TipLabel")->text(),
                 QStringLiteral("提示：只要输入要找的成语名称，然后点击“查找”"));
        QVERIFY(child<QLineEdit>(d, "CYName")->text().isEmpty());
        QCOMPARE(child<QPushButton>(d, "Button1")->toolTip(),
                 QStringLiteral("在作文当前光标位置引用所选择的成语"));
    });
    // Opening with both files present shows no message and leaves nothing in the work folder.
    QVERIFY(fx_->prompter.messages.isEmpty());
    QVERIFY(test::ToolWindowFixture::workFolderIsEmpty());
}

// The columns are the FindMode index, the typed text, the idiom expected in the box (empty means
// the not-found message is expected), and the label the mode gives the box.
void TestIdiomDialog::findShowsTheIdiom_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // empty: the message
    QTest::addColumn<QString>("label");
    QTest::newRow("name") << 0 << "画蛇添足"
                          << "画蛇添足"
                          << "成语名称：";
    // In mode 0 only a whole name is found; "画蛇" finds nothing.
    QTest::newRow("part of a name") << 0 << "画蛇"
                                    << ""
                                    << "成语名称：";
    // Initials in capitals still find the idiom. "HYLS" gives H for 行, where the reading file has
    // xíng, so this mode matches readings other than the file's.
    QTest::newRow("initials of the table") << 1 << "HYLS"
                                           << "行云流水"
                                           << "拼音首字：";
    // "zhang" for 长, where the reading file has cháng, is accepted in full-pinyin mode.
    QTest::newRow("full pinyin of the table") << 2 << "zhang zhi jiu an"
                                              << "长治久安"
                                              << "完整拼音：";
    // Full pinyin as 模糊查找 takes it: spaces, tones, case, a start.
    for (const char* typed :
         {"huashetianzu", "huà shé tiān zú", "hua4she2tian1zu2", "HuaSheTianZu", "huashe"}) {
        // All five forms find 画蛇添足: plain, spaced with tones, tone digits, mixed case, and the
        // leading "huashe".
        QTest::newRow(typed) << 2 << QString::fromUtf8(typed) << "画蛇添足"
                             << "完整拼音：";
    }
    QTest::newRow("full pinyin of the reading") << 2 << "xing yun liu shui"
                                                << "行云流水"
                                                << "完整拼音：";
    // Initials alone are not enough in full-pinyin mode.
    QTest::newRow("initials are no full pinyin") << 2 << "hstz"
                                                 << ""
                                                 << "完整拼音：";
    // Mode 3 narrows by the initials of the reading.
    QTest::newRow("narrowing by the reading") << 3 << "xyls"
                                              << "行云流水"
                                              << "模糊查找：";
    QTest::newRow("narrowing finds nothing") << 3 << "qq"
                                             << ""
                                             << "模糊查找：";
}

void TestIdiomDialog::findShowsTheIdiom() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, label);
    openWith([&](IdiomDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(mode);
        QCOMPARE(child<QLabel>(d, "CYLabel")->text(), label);
        QLineEdit* box = child<QLineEdit>(d, "CYName");
        type(box, typed);
        child<QPushButton>(d, "FindBtn")->click();
        // When nothing is found, exactly one Information message appears and the box keeps what
        // was typed.
        if (name.isEmpty()) {
            QCOMPARE(fx_->prompter.messages, QStringList{QStringLiteral("佩罗拉: 没有找到相关成语信息")});
            QCOMPARE(fx_->prompter.icons.value(0), Prompter::Icon::Information);
            QCOMPARE(box->text(), typed);
            return;
        }
        QVERIFY(fx_->prompter.messages.isEmpty());
        // When an idiom is found, its name replaces the typed text. The meaning and reading panes
        // show the record lookup().shown() reports, and the list's current row and its hint both
        // read the name.
        QCOMPARE(box->text(), name);
        const int record = d.lookup().shown();
        QCOMPARE(test::utf8(d.lookup().name(record)), name);
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), test::utf8(d.lookup().meaning(record)));
        QCOMPARE(child<QLabel>(d, "CYReading")->text(), test::utf8(d.lookup().reading(record)));
        QCOMPARE(child<QListView>(d, "CYList")->currentIndex().data().toString(), name);
        QCOMPARE(child<QListView>(d, "CYList")->toolTip(), name);
    });
}

void TestIdiomDialog::enterInTheBoxFindsAndLeavesTheWindowOpen() {
    fx_->editor.setPlainText("x");
    openWith([&](IdiomDialog& d) {
        QLineEdit* box = child<QLineEdit>(d, "CYName");
        box->setFocus();
        type(box, QStringLiteral("长治久安"));
        // Return searches in place: the window stays open and shows the entry's meaning and
        // reading.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), QStringLiteral("长期太平。"));
        QCOMPARE(child<QLabel>(d, "CYReading")->text(), QStringLiteral("cháng zhì jiǔ ān"));
        // One search per Enter: no button of the window is a default
        // button that Enter would press as well.
        box->clear();
        type(box, QStringLiteral("长治"));
        QTest::keyClick(box, Qt::Key_Return);
        // A single-element list means the first search added no message and the second Enter ran
        // exactly one failed search.
        QCOMPARE(fx_->prompter.messages, QStringList{QStringLiteral("佩罗拉: 没有找到相关成语信息")});
        for (QPushButton* button : d.findChildren<QPushButton*>()) {
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        }
        d.reject();
    });
    // Rejecting the window leaves the editor's text as it was.
    QCOMPARE(fx_->editor.getPlainText(), "x");
}

void TestIdiomDialog::okReplacesTheSelectionAndCloses() {
    // gbk gives two bytes per Chinese character, so 我们 takes bytes 0–3. The selection from 4 to 6
    // covers "AB", and replacing it yields 我们画蛇添足CD.
    fx_->editor.setPlainText(gbk(QStringLiteral("我们ABCD")));
    fx_->editor.setSelection(4, 6);
    int result = -1;
    openWith([&](IdiomDialog& d) {
        type(child<QLineEdit>(d, "CYName"), QStringLiteral("画蛇添足"));
        child<QPushButton>(d, "FindBtn")->click();
        child<QPushButton>(d, "Button1")->click();
        // Button1 inserts the found idiom and closes the window with Accepted.
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(test::utf8(fx_->editor.getPlainText()), QStringLiteral("我们画蛇添足CD"));
    // The editor was asked for focus after the insertion.
    QVERIFY(fx_->editor.focusRequests() > 0);
}

void TestIdiomDialog::okWithAnEmptyNameLeavesTheEditorAlone() {
    fx_->editor.setPlainText("abc");
    fx_->editor.setSelection(0, 2);
    openWith([&](IdiomDialog& d) {
        // With nothing found, Button1 still closes the window, but the text and the 0–2 selection
        // stay as they were.
        child<QPushButton>(d, "Button1")->click();
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(fx_->editor.getPlainText(), "abc");
    QCOMPARE(fx_->editor.selection(), (Selection{0, 2}));
}

void TestIdiomDialog::cancelAndEscapeClose_data() {
    QTest::addColumn<bool>("escape");
    // Both the 取消 button and Esc must close with Rejected and leave the editor alone, even with a
    // name in the box.
    QTest::newRow("取消") << false;
    QTest::newRow("Esc") << true;
}

void TestIdiomDialog::cancelAndEscapeClose() {
    QFETCH(bool, escape);
    fx_->editor.setPlainText("abc");
    int result = -1;
    openWith([&](IdiomDialog& d) {
        child<QLineEdit>(d, "CYName")->setText(QStringLiteral("画蛇添足"));
        if (escape) {
            // Esc is sent to the line edit and passes up to the dialog, which rejects on Escape as
            // any QDialog does.
            QTest::keyClick(child<QLineEdit>(d, "CYName"), Qt::Key_Escape);
        } else {
            child<QPushButton>(d, "Button2")->click();
        }
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(fx_->editor.getPlainText(), "abc");
}

void TestIdiomDialog::narrowedRowShowsItsOwnIdiom() {
    openWith([&](IdiomDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(IdiomLookup::kNarrowing);
        QListView* list = child<QListView>(d, "CYList");
        // "画" narrows the list to the two idioms starting with it; row 1 is 画蛇添足.
        type(child<QLineEdit>(d, "CYName"), QStringLiteral("画"));
        QCOMPARE(list->model()->rowCount(), 2);
        // Choosing a row writes its name into the box and shows its meaning, but the list is not
        // narrowed by that name again.
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(child<QLineEdit>(d, "CYName")->text(), QStringLiteral("画蛇添足"));
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), QStringLiteral("比喻多此一举。"));
        // Writing the name into the box does not narrow again.
        QCOMPARE(list->model()->rowCount(), 2);
        // Back to a mode of whole entries: every idiom again.
        child<QComboBox>(d, "FindMode")->setCurrentIndex(IdiomLookup::kByName);
        // Switching back to kByName shows all four idioms again.
        QCOMPARE(list->model()->rowCount(), 4);
    });
}

void TestIdiomDialog::listHintStaysWhileThePointerMoves() {
    openWith([&](IdiomDialog& d) {
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QListView* list = child<QListView>(d, "CYList");
        // The list's hint follows the current row (row 1), not the row under the pointer.
        list->setCurrentIndex(list->model()->index(1, 0));
        const QString hint = list->toolTip();
        QVERIFY(!hint.isEmpty());
        // Qt asks again at each small move of the pointer over the rows.
        const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
        // Two help events, at row 0's centre and one pixel off it, imitate the repeated requests
        // Qt makes while the pointer moves.
        for (const QPoint at : {row, row + QPoint(1, 1)}) {
            QHelpEvent ask(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &ask);
        }
        // Qt takes a hint down 300 ms after it is asked to.
        QTest::qWait(400);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
    });
}

void TestIdiomDialog::arrowKeysShowLikeAClick() {
    openWith([&](IdiomDialog& d) {
        QListView* list = child<QListView>(d, "CYList");
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        // Down moves from row 0 to row 1 and fills the box and the meaning pane, just as a click
        // on 长治久安 would.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(child<QLineEdit>(d, "CYName")->text(), QStringLiteral("长治久安"));
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), QStringLiteral("长期太平。"));
    });
}

void TestIdiomDialog::missingEntryIsReportedAndTheWindowStillOpens() {
    // The library holds only an unrelated file, so the idiom file is missing.
    fx_->makeLibrary({{QStringLiteral("FanYi.ZWK"), QStringLiteral("大|小\r\n")}});
    openWith([&](IdiomDialog& d) {
        // The window still opens after one 没有找到文件 message, with an empty list and no mode selected
        // (index -1).
        QCOMPARE(fx_->prompter.messages, QStringList{QStringLiteral("佩罗拉: 没有找到文件")});
        QCOMPARE(child<QListView>(d, "CYList")->model()->rowCount(), 0);
        QCOMPARE(child<QComboBox>(d, "FindMode")->currentIndex(), -1);
        child<QPushButton>(d, "FindBtn")->click();
        // A search in the empty window adds the not-found message as the second message.
        QCOMPARE(fx_->prompter.messages.value(1), QStringLiteral("佩罗拉: 没有找到相关成语信息"));
        d.reject();
    });
    QVERIFY(test::ToolWindowFixture::workFolderIsEmpty());
}

void TestIdiomDialog::withoutReadingsNoReadingShowsAndTheTableIsUsed() {
    // The idiom file without its readings file.
    fx_->makeLibrary({{QStringLiteral("ChengYu.ZWK"), kIdioms}});
    openWith([&](IdiomDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(IdiomLookup::kNarrowing);
        // Narrowing by "hyls" still finds 行云流水 through the table readings, since no reading file
        // exists. Find then writes the name, and the reading label stays empty with no message
        // shown.
        type(child<QLineEdit>(d, "CYName"), QStringLiteral("hyls"));
        QCOMPARE(child<QListView>(d, "CYList")->model()->rowCount(), 1);
        child<QPushButton>(d, "FindBtn")->click();
        QCOMPARE(child<QLineEdit>(d, "CYName")->text(), QStringLiteral("行云流水"));
        QVERIFY(child<QLabel>(d, "CYReading")->text().isEmpty());
    });
    QVERIFY(fx_->prompter.messages.isEmpty());
}

void TestIdiomDialog::narrowingAgainForgetsTheShownIdiom() {
    openWith([&](IdiomDialog& d) {
        child<QComboBox>(d, "FindMode")->setCurrentIndex(IdiomLookup::kNarrowing);
        QListView* list = child<QListView>(d, "CYList");
        QLineEdit* box = child<QLineEdit>(d, "CYName");
        type(box, QStringLiteral("画"));
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), QStringLiteral("比喻多此一举。"));
        // The list narrows to another idiom: nothing of 画蛇添足 stays.
        box->clear();
        type(box, QStringLiteral("xing"));
        QCOMPARE(list->model()->rowCount(), 1);
        QVERIFY(child<QPlainTextEdit>(d, "CYMean")->toPlainText().isEmpty());
        QVERIFY(child<QLabel>(d, "CYReading")->text().isEmpty());
        QVERIFY(list->toolTip().isEmpty());
        QCOMPARE(d.lookup().shown(), -1);
        QCOMPARE(box->text(), QStringLiteral("xing"));
        // Until a row is chosen.
        list->setCurrentIndex(list->model()->index(0, 0));
        QCOMPARE(child<QLabel>(d, "CYReading")->text(), QStringLiteral("xíng yún liú shuǐ"));
        QCOMPARE(child<QPlainTextEdit>(d, "CYMean")->toPlainText(), QStringLiteral("比喻文章自然流畅。"));
    });
}

void TestIdiomDialog::readingOfYiAndBuIsTheOneTheReadingCommandWrites() {
    // Readings for 一 and 不, whose spoken tone depends on the character that follows.
    fx_->makeLibrary(
        {{QStringLiteral("ChengYu.ZWK"), QStringLiteral("一心一意|专心。\r\n不三不四|不像样。\r\n")},
         {QStringLiteral("ChengYuPY.ZWK"),
          QStringLiteral("一心一意|yī xīn yī yì\r\n不三不四|bù sān bù sì\r\n")}});
    openWith([&](IdiomDialog& d) {
        QListView* list = child<QListView>(d, "CYList");
        for (int row = 0; row < 2; ++row) {
            list->setCurrentIndex(list->model()->index(row, 0));
            const QString idiom = child<QLineEdit>(d, "CYName")->text();
            const QString written = QString::fromStdString(
                PhraseReadings::get().readGbk(gbk(idiom), PhraseReadings::Marks::Tones));
            QCOMPARE(child<QLabel>(d, "CYReading")->text(), written);
        }
        // The file has "bù sān bù sì", but the label shows "bú sì" for the second 不, the form
        // readGbk wrote for the last row checked.
        QCOMPARE(child<QLabel>(d, "CYReading")->text(), QStringLiteral("bù sān bú sì"));
    });
}

QTEST_MAIN(TestIdiomDialog)
#include "tst_idiomdialog.moc"
