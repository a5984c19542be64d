// The daily tip window: its controls, the first tip drawn from all but the
// last, paging round the ring, the box carried back however the window
// closes, and a window that opens empty when the tips cannot be read.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "ExtrasTestSupport.hpp"
#include "app/extras/DayTipDialog.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/HintStyle.hpp"
#include "core/archive/WorkFolder.hpp"

using namespace pelora;

namespace {

// Answers `answer` and records the ranges asked for.
struct FixedRandom {
    int answer = 0;
    QList<int> asked;
    TipRing::RandomPick pick() {
        return [this](int highest) {
            asked << highest;
            return answer;
        };
    }
};

} // namespace

class TestDayTip : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAreThoseOfTheWindow();
    void firstTipIsDrawnFromAllButTheLast();
    void pagingGoesRoundTheRing();
    void boxIsCarriedBackHoweverTheWindowCloses_data();
    void boxIsCarriedBackHoweverTheWindowCloses();
    void unreadableTipsAreReportedAndTheWindowOpensEmpty_data();
    void unreadableTipsAreReportedAndTheWindowOpensEmpty();
    void tipsShowAsWritten();
    void noTipsFileIsLeftAndEveryOpeningDrawsAgain();
    void windowIsCentredOnTheScreen();
    // Changes the application's style: last.
    void everyControlKeepsTheWindowFaceUnderTheHintStyle();

private:
    WindowContext context() { return WindowContext{nullptr, &library_, nullptr, QStringLiteral("佩罗拉")}; }
    void openLibrary(const QStringList& tips, bool withTips = true);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<test::InstalledFakes> fakes_;
    VyVP library_;
};

void TestDayTip::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    fakes_ = std::make_unique<test::InstalledFakes>();
    library_.closeArchive();
}

void TestDayTip::cleanup() {
    fakes_.reset();
    library_.closeArchive();
}

void TestDayTip::openLibrary(const QStringList& tips, bool withTips) {
    QVERIFY(library_.openArchive(test::makeTipsLibrary(folder_->path(), tips, withTips)));
}

void TestDayTip::controlsAreThoseOfTheWindow() {
    openLibrary({QStringLiteral("先列提纲。")});
    DayTipDialog d(context(), true, [](int) { return 0; });
    QCOMPARE(d.objectName(), QStringLiteral("TForm10"));
    QCOMPARE(d.windowTitle(), QStringLiteral("每日一贴"));
    QCOMPARE(d.size(), QSize(347, 241));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.font().pixelSize(), 12);
    auto* heading = d.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(heading);
    QCOMPARE(heading->text(), QStringLiteral("你知道吗？"));
    QVERIFY(heading->font().bold());
    QCOMPARE(heading->font().pixelSize(), 15);
    QCOMPARE(d.tipShow()->objectName(), QStringLiteral("TipShow"));
    QCOMPARE(d.tipShow()->size(), QSize(301, 106));
    QVERIFY(d.tipShow()->wordWrap());

    struct Row {
        QAbstractButton* control;
        const char* name;
        QString caption;
        QString hint;
    };
    const Row rows[] = {
        {d.autoLoadBox(), "AutoLoad", QStringLiteral("自动加载(&A)"),
         QStringLiteral("次运行软件时自动加载显示“每日一贴”窗口")},
        {d.backButton(), "BackTipBtn", QStringLiteral("上一贴(&B)"), QStringLiteral("显示上一贴")},
        {d.nextButton(), "NextTipBtn", QStringLiteral("下一贴(&N)"), QStringLiteral("显示下一贴")},
        {d.closeButton(), "CloseBtn", QStringLiteral("关闭(&C)"), QStringLiteral("关闭“每日一贴”窗口")},
    };
    for (const Row& r : rows) {
        QCOMPARE(r.control->objectName(), QLatin1String(r.name));
        QCOMPARE(r.control->text(), r.caption);
        QCOMPARE(r.control->toolTip(), r.hint);
    }
    QVERIFY(d.closeButton()->isDefault());
    // Left to right: 上一贴, 下一贴, 关闭.
    QVERIFY(d.backButton()->x() < d.nextButton()->x());
    QVERIFY(d.nextButton()->x() < d.closeButton()->x());
}

void TestDayTip::firstTipIsDrawnFromAllButTheLast() {
    openLibrary({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    for (int answer : {0, 1}) {
        FixedRandom random{answer, {}};
        DayTipDialog d(context(), true, random.pick());
        QCOMPARE(random.asked, QList<int>{1});
        QCOMPARE(d.tipShow()->text(), answer == 0 ? QStringLiteral("甲") : QStringLiteral("乙"));
    }
}

void TestDayTip::pagingGoesRoundTheRing() {
    // Started on the second 乙 (line 3), the ring stands on the first.
    openLibrary({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("乙"),
                 QStringLiteral("丁")});
    DayTipDialog d(context(), true, [](int) { return 3; });
    QCOMPARE(d.tipShow()->text(), QStringLiteral("乙"));
    QStringList shown;
    for (QPushButton* b : {d.nextButton(), d.backButton(), d.backButton(), d.backButton(), d.nextButton()}) {
        b->click();
        shown << d.tipShow()->text();
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲"),
                                 QStringLiteral("丁"), QStringLiteral("甲")}));
}

void TestDayTip::boxIsCarriedBackHoweverTheWindowCloses_data() {
    QTest::addColumn<bool>("setting");
    QTest::addColumn<QString>("presses"); // c: clear the box, b: 上一贴, n: 下一贴
    QTest::addColumn<QString>("closing"); // button, escape, closeBox
    QTest::addColumn<bool>("expected");
    QTest::newRow("untouched, on") << true << ""
                                   << "button" << true;
    QTest::newRow("untouched, off") << false << ""
                                    << "button" << false;
    QTest::newRow("cleared, 关闭") << true << "c"
                                   << "button" << false;
    QTest::newRow("cleared, Esc") << true << "c"
                                  << "escape" << false;
    QTest::newRow("cleared, close box") << true << "c"
                                        << "closeBox" << false;
    QTest::newRow("cleared, then 下一贴") << true << "cn"
                                          << "escape" << true;
    QTest::newRow("off, then 上一贴") << false << "b"
                                      << "closeBox" << true;
}

void TestDayTip::boxIsCarriedBackHoweverTheWindowCloses() {
    QFETCH(bool, setting);
    QFETCH(QString, presses);
    QFETCH(QString, closing);
    QFETCH(bool, expected);
    openLibrary({QStringLiteral("甲"), QStringLiteral("乙")});
    bool stillOpen = true;
    fakes_->runner.script = [&](QDialog& dialog) {
        auto& d = static_cast<DayTipDialog&>(dialog);
        QCOMPARE(d.autoLoadBox()->isChecked(), setting);
        for (QChar p : presses) {
            if (p == QLatin1Char('c')) {
                d.autoLoadBox()->click();
            } else {
                (p == QLatin1Char('b') ? d.backButton() : d.nextButton())->click();
            }
        }
        if (closing == QLatin1String("button")) {
            d.closeButton()->click();
        } else if (closing == QLatin1String("escape")) {
            QTest::keyClick(&d, Qt::Key_Escape);
        } else {
            d.close();
        }
        stillOpen = d.isVisible();
    };
    bool autoLoadDayTip = setting;
    DayTipDialog::open(context(), autoLoadDayTip);
    QCOMPARE(fakes_->runner.runs, 1);
    QVERIFY(!stillOpen);
    QCOMPARE(autoLoadDayTip, expected);
}

void TestDayTip::unreadableTipsAreReportedAndTheWindowOpensEmpty_data() {
    QTest::addColumn<QString>("library"); // tips, noTips, closed, none
    QTest::addColumn<QString>("message");
    QTest::newRow("no tips entry") << "noTips"
                                   << "佩罗拉: 没有找到文件";
    QTest::newRow("library not open") << "closed"
                                      << "佩罗拉: 无法读取库文件";
    QTest::newRow("no library") << "none"
                                << "佩罗拉: 无法读取库文件";
    // An empty entry is no failure: nothing to show, nothing to page.
    QTest::newRow("empty tips entry") << "emptyTips"
                                      << "";
}

void TestDayTip::unreadableTipsAreReportedAndTheWindowOpensEmpty() {
    QFETCH(QString, library);
    QFETCH(QString, message);
    if (library == QLatin1String("noTips")) {
        openLibrary({}, false);
    } else if (library == QLatin1String("emptyTips")) {
        openLibrary({});
    }
    WindowContext c = context();
    if (library == QLatin1String("none")) {
        c.archive = nullptr;
    }
    bool enabledPaging = true;
    QString shown = QStringLiteral("?");
    fakes_->runner.script = [&](QDialog& dialog) {
        auto& d = static_cast<DayTipDialog&>(dialog);
        enabledPaging = d.backButton()->isEnabled() || d.nextButton()->isEnabled();
        shown = d.tipShow()->text();
        d.autoLoadBox()->click();
    };
    bool autoLoadDayTip = true;
    DayTipDialog::open(c, autoLoadDayTip);
    QCOMPARE(fakes_->prompter.events, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(fakes_->runner.runs, 1);
    QCOMPARE(shown, QString());
    QVERIFY(!enabledPaging);
    // Closing still carries the box back.
    QCOMPARE(autoLoadDayTip, false);
}

void TestDayTip::tipsShowAsWritten() {
    openLibrary({QStringLiteral("<b>粗体</b> &amp; 不是格式")});
    DayTipDialog d(context(), true, [](int) { return 0; });
    QCOMPARE(d.tipShow()->textFormat(), Qt::PlainText);
    QCOMPARE(d.tipShow()->text(), QStringLiteral("<b>粗体</b> &amp; 不是格式"));
}

void TestDayTip::noTipsFileIsLeftAndEveryOpeningDrawsAgain() {
    openLibrary({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    FixedRandom random{1, {}};
    bool on = true;
    DayTipDialog::open(context(), on, random.pick());
    DayTipDialog::open(context(), on, random.pick());
    QCOMPARE(random.asked, (QList<int>{1, 1}));
    QCOMPARE(fakes_->runner.runs, 2);
    QVERIFY(std::filesystem::is_empty(WorkFolder::path()));
    QVERIFY(QDir(folder_->path()).entryList(QDir::Files) == QStringList{QStringLiteral("Pelora.VYL")});
}

void TestDayTip::windowIsCentredOnTheScreen() {
    openLibrary({QStringLiteral("甲")});
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    QRect placed;
    fakes_->runner.script = [&](QDialog& d) { placed = d.frameGeometry(); };
    bool on = true;
    WindowContext c = context();
    c.owner = &owner;
    DayTipDialog::open(c, on);
    // Centred on the screen, not over the window that opened it; the
    // centres may differ by a frame's width.
    const QPoint offset = placed.center() - owner.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void TestDayTip::everyControlKeepsTheWindowFaceUnderTheHintStyle() {
    // Under the hints' style the tip, the heading, the box and the buttons
    // are in the window's Song face.
    HintStyle::installOn(*qApp);
    openLibrary({QStringLiteral("先列提纲。")});
    DayTipDialog d(context(), true, [](int) { return 0; });
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.font().families(), songFont(12).families());
    QCOMPARE(test::controlsOutsideTheWindowFace(d).join(QLatin1Char(';')), QString());
}

QTEST_MAIN(TestDayTip)
#include "tst_daytip.moc"
