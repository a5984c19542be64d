// The essay's live count (the status bar panel, 字数统计 and 目标字数) and
// its grid paper (稿纸打印预览, 稿纸打印, 导出PDF): the pages are printed to
// PDF and read back with pdftotext and pdftoppm.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>
#include <functional>

#include "app/MainWindow.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/document/DocumentDialogs.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/essay/EssayCountDialog.hpp"
#include "app/essay/EssayCountPanel.hpp"
#include "app/essay/EssayTools.hpp"
#include "app/essay/GridPaperPainter.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "app/wiring/ProgramWiring.hpp"
#include "core/settings/Settings.hpp"

using namespace pelora;

namespace {

// Stands in for the program's message boxes: each message text is kept in messages, each question
// is answered No, and beeps make no sound. exportReplacesTheFileOnlyWhenWritten counts the kept
// messages.
class QuietPrompter : public Prompter {
public:
    void message(QWidget*, const QString&, const QString& text, Icon) override { messages << text; }
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void beep() override {}
    QStringList messages;
};

// Answers each window with a function instead of a modal loop.
class ScriptedRunner : public DialogRunner {
public:
    // Counts every window it is asked to show, including ones a test ignores. With no answer set,
    // every window counts as rejected. The lambdas in the tests use qobject_cast to pick out their
    // own window and reject any other.
    int run(QDialog& dialog) override {
        ++runs;
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog&)> answer;
    int runs = 0;
};

// The print dialog: printed to this PDF, or cancelled when it is empty.
class PdfDialogs : public DocumentDialogs {
public:
    std::optional<QString> openFile(QWidget*) override { return std::nullopt; }
    std::optional<SavePick> saveFile(QWidget*, const QString&, int, const QString&) override {
        return std::nullopt;
    }
    // Returning false is how the print dialog reports a cancel.
    // printingGoesThroughThePrintDialogAsOneJob relies on this: its first print runs while pdf is
    // still empty.
    bool setUpPrinter(QWidget*, QPrinter& printer) override {
        if (pdf.isEmpty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    QString pdf;
};

// Types `text` into `widget` a character at a time, as key presses that
// carry the character (QTest::keyClicks takes Latin-1 only).
void type(QWidget* widget, const QString& text) {
    // Each key event has key code 0 and carries the character only as its text. The editor
    // therefore inserts the text itself, which also works for hanzi and full-width marks.
    // sendEvent delivers the event at once, without the event loop.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Tests that read PDFs back skip themselves when this is false, so a machine without poppler-utils
// does not fail them.
bool haveTool(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Waits at most 60 s. On a timeout it returns an empty string, so the caller's contains() checks
// fail instead of the run hanging. Only standard output is read, and it is decoded as UTF-8.
QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The fixture essay: a centred title, then a paragraph whose 18 hanzi fill
// the first row after the indent, so that its 。 joins the last cell; then
// enough text for a second page of 20×20.
const QString kTitle = QStringLiteral("我的春天");
// There are 18 hanzi here. After the two-cell indent they take columns 2 to 19 of a 20-column row.
// The 20-column checks and the title-before-paragraph check depend on that count.
const QString kFirstRow = QStringLiteral("春天悄悄地来了小草从地里探出头来张望");

// Each repeated paragraph is 22 characters, or 24 cells with its indent. Ten of them take ten rows
// at 24 columns but twenty rows at 20 columns. That is why the data rows expect one page at 24×25
// and two pages at 20×20. The "\n\n" leaves an empty paragraph between the title and the body.
void writeFixture(RichEditor& editor) {
    QString body = kFirstRow + QStringLiteral("。我们去公园“看花”……好吗？2026年Hello。\n");
    for (int i = 0; i < 10; ++i) {
        body += QStringLiteral("桃花开了，杏花也开了，田野里到处是花的香气。\n");
    }
    editor.setPlainText(toGbk(kTitle + QStringLiteral("\n\n") + body));
    // The first block is centred after setPlainText, because setPlainText replaces the whole
    // document, including any block format set earlier.
    QTextCursor c(editor.document()->firstBlock());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
}

// Pixels of black ink in the middle of a cell of page `image`, rendered at
// `dpi` from a PDF made by GridPaperPainter on A4 with 15 mm margins.
int inkInCell(const QImage& image, double dpi, GridPaper paper, int row, int column) {
    // The 15 mm margin in points is about 42.52. A4 is 595.276 × 841.89 pt, so the printable area
    // is about 510.24 × 756.85 pt, the same area the painter laid the grid on.
    const double margin = 15 / 25.4 * 72;
    const QSizeF area(595.276 - 2 * margin, 841.89 - 2 * margin);
    const QRectF cell = GridPaperPainter::geometry(paper, area).cellRect(row, column);
    // At 100 dpi a point is about 1.389 pixels.
    const double scale = dpi / 72;
    // Each side is trimmed by 15 % of the cell, so the cell's own border lines are never counted
    // as ink. The rectangle is then moved by the margin, because the geometry is measured from the
    // printable area, not from the page's corner.
    const QRectF inner =
        cell.adjusted(cell.width() * 0.15, cell.height() * 0.15, -cell.width() * 0.15, -cell.height() * 0.15)
            .translated(margin, margin);
    int dark = 0;
    for (int y = int(inner.top() * scale); y < int(inner.bottom() * scale); ++y) {
        for (int x = int(inner.left() * scale); x < int(inner.right() * scale); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A pixel counts as ink only if every channel is below 90. A green or red grid line is
            // high on its own channel, so it is left out.
            dark += (p.red() < 90 && p.green() < 90 && p.blue() < 90) ? 1 : 0;
        }
    }
    return dark;
}

// The colour of the frame's top line, half a gap above the middle of the
// first cell: the darkest pixel a few pixels round it.
QColor frameColour(const QImage& image, double dpi, GridPaper paper) {
    const double margin = 15 / 25.4 * 72;
    const QSizeF area(595.276 - 2 * margin, 841.89 - 2 * margin);
    const GridGeometry g = GridPaperPainter::geometry(paper, area);
    const double scale = dpi / 72;
    // x is the middle of column 0. y is half the gap between cells (pitch − cell) above the grid's
    // top, which is where the frame's top line is expected.
    const int x = int((margin + g.left + g.cell * 0.5) * scale);
    const int y = int((margin + g.top - (g.pitch - g.cell) / 2) * scale);
    QColor darkest = Qt::white;
    // Rounding to whole pixels can miss a thin line, so the darkest of seven pixels (±3) in that
    // column is taken.
    for (int dy = -3; dy <= 3; ++dy) {
        const QColor p = image.pixelColor(x, y + dy);
        darkest = p.lightness() < darkest.lightness() ? p : darkest;
    }
    return darkest;
}

} // namespace

class TestEssay : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void panelCountsAsThePupilTypes_data();
    void panelCountsAsThePupilTypes();
    void panelTurnsGreenWhenTheTargetIsReached();
    void panelNeverShowsTheCountOfTheTextBeforeALargeOne();
    void dashIsOneLineOverItsTwoCells();
    void squeezedMarkKeepsOffTheRightBorder();
    void countWindowCountsTheSelectionOrTheWholeEssay();
    void countWindowSetsTheTargetOnlyWhenConfirmed();
    void countPanelAndTargetInTheMainWindowAreKept();
    void gridPaperPdfHoldsTheEssayInItsCells_data();
    void gridPaperPdfHoldsTheEssayInItsCells();
    void printingGoesThroughThePrintDialogAsOneJob();
    void previewChoosesPaperAndInkAndKeepsThem();
    void exportReplacesTheFileOnlyWhenWritten();

private:
    // Every scratch file lives in the temporary folder that init creates anew for each test.
    QString path(const QString& name) const { return scratch_->filePath(name); }
    QStringList pdfToText(const QString& pdf);

    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<RichEditor> editor_;
    QuietPrompter prompter_;
    // The previous* pointers keep whatever was installed before init, so cleanup can put it back.
    Prompter* previousPrompter_ = nullptr;
    ScriptedRunner runner_;
    DialogRunner* previousRunner_ = nullptr;
    PdfDialogs dialogs_;
    DocumentDialogs* previousDialogs_ = nullptr;
    // Handed to EssayTools by reference. The preview test reads the paper and ink that EssayTools
    // writes back here.
    Settings settings_;
};

// XDG_CONFIG_HOME points at the scratch folder. Settings that the program stores under the user's
// config folder, such as the target kept between the two main windows, then start empty in each
// test.
void TestEssay::init() {
    scratch_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", scratch_->path().toUtf8());
    editor_ = std::make_unique<RichEditor>();
    previousPrompter_ = Prompter::install(&prompter_);
    previousRunner_ = DialogRunner::install(&runner_);
    previousDialogs_ = DocumentDialogs::install(&dialogs_);
    // The runner is reset after it is installed. The installed pointer is the member's address, so
    // it stays valid while answer and runs go back to empty.
    runner_ = ScriptedRunner();
    dialogs_.pdf.clear();
    prompter_.messages.clear();
    settings_ = Settings{};
}

// The fakes are uninstalled before the editor is destroyed. The next test's init builds a fresh
// editor.
void TestEssay::cleanup() {
    Prompter::install(previousPrompter_);
    DialogRunner::install(previousRunner_);
    DocumentDialogs::install(previousDialogs_);
    editor_.reset();
}

// -layout keeps text at its place on the page, so the title stays on a line of its own. "-" sends
// the text to standard output. pdftotext ends each page with a form feed (0x0C), and that
// character stays in the returned lines.
QStringList TestEssay::pdfToText(const QString& pdf) {
    // Noto's CJK faces draw some hanzi with the glyph of their radical, and
    // the PDF's character map then names the radical (⽥ for 田, ⻚ for 页):
    // NFKC folds the Kangxi radicals back; 页's radical has no folding.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC)
        .replace(QChar(0x2EDA), QChar(0x9875))
        .split(QLatin1Char('\n'));
}

// Worked counts. 今天，我们去公园。 is 7 hanzi and 2 marks, giving 9. 我爱 followed by " Hello" gives 3: the
// word counts once and the space not at all. 今年是 followed by 2026 gives 4, because a run of digits
// counts once. Full-width spaces and paragraph breaks are not counted, so the last row is 4 + 4 =
// 8.
void TestEssay::panelCountsAsThePupilTypes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("panel");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("字数：0");
    QTest::newRow("hanziAndMarks") << QStringLiteral("今天，我们去公园。") << QString()
                                   << QStringLiteral("字数：9");
    QTest::newRow("typedWordCountsOnce")
        << QStringLiteral("我爱") << QStringLiteral(" Hello") << QStringLiteral("字数：3");
    QTest::newRow("typedDigitsAfterHanzi")
        << QStringLiteral("今年是") << QStringLiteral("2026") << QStringLiteral("字数：4");
    QTest::newRow("paragraphsAndSpacesNotCounted")
        << QStringLiteral("　　第一段。\n\n　　第二段！") << QString() << QStringLiteral("字数：8");
}

// QTRY_COMPARE polls through the event loop, because the panel may update only after the typed key
// events have been handled.
void TestEssay::panelCountsAsThePupilTypes() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, panel);
    EssayCountPanel counter(*editor_, *editor_);
    editor_->setPlainText(toGbk(start));
    editor_->moveCursor(QTextCursor::End);
    type(editor_.get(), typed);
    QTRY_COMPARE(counter.text(), panel);
}

// With a target the panel shows "count / target". Below the target the colour is unchanged. At 5
// of 5 the text must be clearly green: green at least 60 above red and 40 above blue. A target of
// 0 drops the suffix and restores the normal colour.
void TestEssay::panelTurnsGreenWhenTheTargetIsReached() {
    EssayCountPanel counter(*editor_, *editor_);
    const QColor normal = counter.palette().color(QPalette::WindowText);
    counter.setTarget(5);
    editor_->setPlainText(toGbk(QStringLiteral("春天来了")));
    counter.recount();
    QCOMPARE(counter.text(), QStringLiteral("字数：4 / 5"));
    QCOMPARE(counter.palette().color(QPalette::WindowText), normal);
    type(editor_.get(), QStringLiteral("。"));
    QTRY_COMPARE(counter.text(), QStringLiteral("字数：5 / 5"));
    QVERIFY(counter.targetReached());
    const QColor reached = counter.palette().color(QPalette::WindowText);
    QVERIFY2(reached.green() > reached.red() + 60 && reached.green() > reached.blue() + 40,
             qPrintable(reached.name()));
    counter.setTarget(0);
    QCOMPARE(counter.text(), QStringLiteral("字数：5"));
    QCOMPARE(counter.palette().color(QPalette::WindowText), normal);
}

// A large file opened takes a moment to count: until then the panel does
// not show the count of the essay that was open before.
void TestEssay::panelNeverShowsTheCountOfTheTextBeforeALargeOne() {
    // recount() counts at once, giving a known starting count.
    EssayCountPanel counter(*editor_, *editor_);
    editor_->setPlainText(toGbk(QStringLiteral("春天来了")));
    counter.recount();
    QCOMPARE(counter.text(), QStringLiteral("字数：4"));
    // Typing keeps the count it had until it is counted again.
    editor_->moveCursor(QTextCursor::End);
    type(editor_.get(), QStringLiteral("。"));
    // Checked straight after typing, without the event loop. The panel has not counted again yet,
    // so it still shows 4.
    QCOMPARE(counter.text(), QStringLiteral("字数：4"));
    // 30 000 copies of five characters, 4 hanzi and 。, give 150 000. Straight after loading, the
    // panel shows kCountingText; the real count arrives later through the event loop.
    editor_->setPlainText(toGbk(QStringLiteral("夏天到了。").repeated(30'000)));
    QCOMPARE(counter.text(), EssayCountPanel::kCountingText.toString());
    QTRY_COMPARE(counter.text(), QStringLiteral("字数：150000"));
}

namespace {

// Page one of `text` laid out without a title on 20×20, painted large.
QImage paintedPage(const QString& text, GridLayout& layout, GridGeometry& g) {
    // The page is painted large, 1200×1700 pixels, so each cell spans enough pixels to test. The
    // layout and geometry are returned through the reference parameters, for cell lookups by the
    // caller.
    const QSizeF area(1200, 1700);
    layout = layOutOnGrid(toGbk(text), GridPaper{20, 20}, {.firstParagraphIsTitle = false});
    g = GridPaperPainter::geometry(layout.paper, area);
    QImage image(area.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    GridPaperPainter::paintPage(painter, layout, 0, GridInk::Green, area);
    return image;
}

// Uses the same threshold as inkInCell, so green grid lines are not ink.
bool isInk(const QImage& image, int x, int y) {
    const QColor p = image.pixelColor(x, y);
    return p.red() < 90 && p.green() < 90 && p.blue() < 90;
}

} // namespace

// After the indent, 他 and 说 take columns 2 and 3. The two halves of —— are therefore columns 4 and
// 5 of row 0.
void TestEssay::dashIsOneLineOverItsTwoCells() {
    GridLayout layout;
    GridGeometry g;
    const QImage page = paintedPage(QStringLiteral("他说——好"), layout, g);
    QVERIFY(layout.cell(0, 0, 4).isDashHalf());
    QVERIFY(layout.cell(0, 0, 5).isDashHalf());
    const QRectF first = g.cellRect(0, 4);
    const QRectF second = g.cellRect(0, 5);
    const int y = int(first.center().y());
    // Inked all the way from the middle of one cell to the middle of the
    // next, across the line between them.
    for (int x = int(first.center().x()); x <= int(second.center().x()); ++x) {
        // Three pixel rows are accepted, because an antialiased line may sit a pixel above or
        // below the cells' centre line.
        QVERIFY2(isInk(page, x, y - 1) || isInk(page, x, y) || isInk(page, x, y + 1),
                 qPrintable(QString::number(x)));
    }
    // Not over the next cell's character's place.
    QVERIFY(!isInk(page, int(second.right() + g.cell * 0.05), y));
}

// 他说：“ and the next 14 hanzi fill columns 2 to 19. 。” therefore squeezes into column 19 beside 花,
// and the last 春 starts the next row.
void TestEssay::squeezedMarkKeepsOffTheRightBorder() {
    GridLayout layout;
    GridGeometry g;
    // The indent and 18 hanzi fill the row; the two closing marks join 花
    // in the last cell, as wide as the room they are given there.
    const QImage page = paintedPage(QStringLiteral("他说：“春天来了小草从地里探出头来花。”春"), layout, g);
    QCOMPARE(fromGbk(layout.cell(0, 0, 19).squeezed), QStringLiteral("。”"));
    const QRectF cell = g.cellRect(0, 19);
    int ink = 0;
    int nearTheBorder = 0;
    // The scan starts and stops two pixels in from the cell's edges, so the cell's own border is
    // not counted. Ink in the rightmost 10 % of the cell counts as near the border.
    for (int y = int(cell.top()) + 2; y < int(cell.bottom()) - 1; ++y) {
        for (int x = int(cell.left()) + 2; x < int(cell.right()) - 2; ++x) {
            if (isInk(page, x, y)) {
                ++ink;
                nearTheBorder += x > cell.right() - g.cell * 0.1 ? 1 : 0;
            }
        }
    }
    // ink > 20 makes sure the squeezed marks were drawn at all, so the zero below cannot pass on
    // an empty cell.
    QVERIFY(ink > 20);
    QCOMPARE(nearTheBorder, 0);
}

// Whole essay: 7 hanzi (第一段有第二段), 2 marks (，。) and 2 words (two, words) give 11. Counting
// characters gives 17 without spaces and 19 with its two spaces. There are 2 paragraphs.
void TestEssay::countWindowCountsTheSelectionOrTheWholeEssay() {
    editor_->setPlainText(toGbk(QStringLiteral("第一段，有 two words。\n第二段")));
    QStringList seen;
    runner_.answer = [&seen](QDialog& dialog) {
        auto* count = qobject_cast<EssayCountDialog*>(&dialog);
        if (count == nullptr) {
            return int(QDialog::Rejected); // another window (the daily tip at start)
        }
        auto& window = *count;
        seen << window.scope()->text();
        for (int row = 0; row < EssayCountDialog::kRowCount; ++row) {
            seen << window.value(static_cast<EssayCountDialog::Row>(row))->text();
        }
        return int(QDialog::Rejected);
    };
    const WindowContext context{nullptr, nullptr, editor_.get(), QStringLiteral("佩罗拉")};
    // The lambda rejects the window after reading it, so open returns without setting anything.
    // Only the shown values are checked.
    EssayCountDialog::open(context, 0);
    // 字数, 汉字, 标点, 字母与数字, 段落, 不计空格, 计空格.
    QCOMPARE(seen, (QStringList{QStringLiteral("统计范围：全文"), "11", "7", "2", "2", "2", "17", "19"}));

    seen.clear();
    editor_->setSelection(0, 8); // 第一段，
    EssayCountDialog::open(context, 0);
    // The selection is three hanzi and one mark: 4 in total, with no letters and one paragraph.
    QCOMPARE(seen, (QStringList{QStringLiteral("统计范围：选定的文字"), "4", "3", "1", "0", "1", "4", "4"}));
}

// open returns the new target only when the window is accepted. A rejected window returns nullopt
// even though its box was changed to 800.
void TestEssay::countWindowSetsTheTargetOnlyWhenConfirmed() {
    const WindowContext context{nullptr, nullptr, editor_.get(), QStringLiteral("佩罗拉")};
    runner_.answer = [](QDialog& dialog) {
        auto* count = qobject_cast<EssayCountDialog*>(&dialog);
        if (count == nullptr) {
            return int(QDialog::Rejected); // another window (the daily tip at start)
        }
        auto& window = *count;
        window.targetBox()->setValue(800);
        return int(QDialog::Rejected);
    };
    QCOMPARE(EssayCountDialog::open(context, 600), std::nullopt);
    runner_.answer = [](QDialog& dialog) {
        auto* count = qobject_cast<EssayCountDialog*>(&dialog);
        if (count == nullptr) {
            return int(QDialog::Rejected); // another window (the daily tip at start)
        }
        auto& window = *count;
        // This makes sure the box opened with the target passed in (600). Otherwise the window is
        // rejected, and the nullopt result fails the comparison below.
        if (window.targetBox()->value() != 600) {
            return int(QDialog::Rejected);
        }
        window.targetBox()->setValue(800);
        return int(QDialog::Accepted);
    };
    QCOMPARE(EssayCountDialog::open(context, 600), std::optional<int>(800));
}

// The first window lives in its own block, so it is destroyed before the second is built. The
// target of 600 reaches the second window only through what the first one stored under the scratch
// config folder.
void TestEssay::countPanelAndTargetInTheMainWindowAreKept() {
    runner_.answer = [](QDialog& dialog) {
        auto* count = qobject_cast<EssayCountDialog*>(&dialog);
        if (count == nullptr) {
            return int(QDialog::Rejected); // the daily tip at start
        }
        count->targetBox()->setValue(600);
        return int(QDialog::Accepted);
    };
    {
        MainWindow window;
        ProgramWiring wiring(window);
        auto* panel = window.statusBar()->findChild<EssayCountPanel*>(QStringLiteral("EssayCountPanel"));
        QVERIFY(panel != nullptr);
        // After the four panels.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QLabel* fourth = window.findChild<QLabel*>(QStringLiteral("StatusPanel3"));
        QVERIFY(panel->geometry().left() >= fourth->geometry().right());
        QAction* countItem = window.findChild<QAction*>(QStringLiteral("WordCountMenuItem"));
        QVERIFY(countItem->isEnabled());
        // before + 1 shows that the menu item opened exactly one window: the count window, not the
        // daily tip.
        const int before = runner_.runs;
        countItem->trigger();
        QCOMPARE(runner_.runs, before + 1);
        QCOMPARE(panel->text(), QStringLiteral("字数：0 / 600"));
        window.close();
    }
    MainWindow again;
    ProgramWiring wiring(again);
    auto* panel = again.statusBar()->findChild<EssayCountPanel*>(QStringLiteral("EssayCountPanel"));
    QCOMPARE(panel->target(), 600);
    again.richEditor()->setPlainText(toGbk(QStringLiteral("春天")));
    QTRY_COMPARE(panel->text(), QStringLiteral("字数：2 / 600"));
}

void TestEssay::gridPaperPdfHoldsTheEssayInItsCells_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ink");
    QTest::addColumn<int>("pages");
    QTest::newRow("20x20green") << 20 << 20 << int(GridInk::Green) << 2;
    QTest::newRow("24x25red") << 24 << 25 << int(GridInk::Red) << 1;
}

// The tool names appear in the skip message, so a skipped run says what to install.
void TestEssay::gridPaperPdfHoldsTheEssayInItsCells() {
    if (!haveTool(QStringLiteral("pdftotext")) || !haveTool(QStringLiteral("pdftoppm"))) {
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
    }
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, ink);
    QFETCH(int, pages);
    writeFixture(*editor_);
    settings_.gridColumns = columns;
    settings_.gridRows = rows;
    settings_.gridInk = ink;
    const WindowContext context{nullptr, nullptr, editor_.get(), QStringLiteral("佩罗拉")};
    EssayTools tools(
        context, *editor_, settings_, [] { return QStringLiteral("春天.plw"); }, nullptr);
    const GridPaper paper{columns, rows};
    const GridLayout layout = tools.layOut(paper);
    const QString pdf = path(QStringLiteral("grid.pdf"));
    GridPaperPainter::exportPdf(layout, GridInk(ink), QStringLiteral("春天"), pdf.toStdString());

    const QStringList lines = pdfToText(pdf);
    const QString all = lines.join(QLatin1Char('\n'));
    // pdftotext ends every page with a form feed, so the number of form feeds is the number of
    // pages.
    QCOMPARE(all.count(QChar(0x0C)), pages);
    QVERIFY2(all.contains(GridPaperPainter::sheetText(paper)), qPrintable(all.left(400)));
    QVERIFY2(all.contains(QStringLiteral("第%1页").arg(pages)), qPrintable(all.right(300)));
    // The count marks of page one: 100 … and the last cell's, beside the
    // sheet's size at the foot.
    const QString first = all.section(QChar(0x0C), 0, 0);
    QVERIFY(first.contains(QStringLiteral("100")));
    // cellsPerPage is 400 at 20×20 and 600 at 24×25. The number must appear exactly twice on page
    // one.
    QCOMPARE(first.count(QString::number(paper.cellsPerPage())), 2);
    // The title on a line of its own, then the first row of the paragraph.
    const auto lineWith = [&lines](const QString& text) {
        for (int i = 0; i < lines.size(); ++i) {
            // Spaces are removed before matching, because -layout spreads the characters of a grid
            // row with padding.
            if (QString(lines[i]).remove(QLatin1Char(' ')).contains(text)) {
                return i;
            }
        }
        return -1;
    };
    const int titleLine = lineWith(kTitle);
    QVERIFY(titleLine >= 0);
    QVERIFY(lineWith(kFirstRow.left(10)) > titleLine);

    // The cells, as pixels of page one.
    QVERIFY(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                               QStringLiteral("-singlefile"), pdf, path(QStringLiteral("page"))}) == 0);
    const QImage page(path(QStringLiteral("page.ppm")));
    QVERIFY(!page.isNull());
    // The 4-character title is centred: at 20 columns it takes columns 8 to 11 (middle = 8), and
    // at 24 columns columns 10 to 13.
    const int middle = (columns - 4) / 2;
    QVERIFY(inkInCell(page, 100, paper, 0, middle) > 5);     // 我, centred
    QCOMPARE(inkInCell(page, 100, paper, 0, middle - 1), 0); // left of the title
    QCOMPARE(inkInCell(page, 100, paper, 1, 0), 0);          // the indent
    QCOMPARE(inkInCell(page, 100, paper, 1, 1), 0);
    QVERIFY(inkInCell(page, 100, paper, 1, 2) > 5); // 春
    if (columns == 20) {
        // 望 and the 。 that would have started row 2 share the last cell.
        QCOMPARE(fromGbk(layout.cell(0, 1, 19).squeezed), QStringLiteral("。"));
        QVERIFY(inkInCell(page, 100, paper, 1, 19) > 5);
        // The row after the squeezed 。 starts at column 0 with 我, with no indent, because it
        // continues the same paragraph.
        QCOMPARE(fromGbk(layout.cell(0, 2, 0).text), QStringLiteral("我"));
    }
    // The last cell may hold ink only when the essay runs onto a second page.
    QVERIFY(inkInCell(page, 100, paper, rows - 1, columns - 1) == 0 || pages > 1);
    const QColor frame = frameColour(page, 100, paper);
    // Green frame lines must be at least 40 above red in their green channel, and red lines the
    // other way round.
    if (GridInk(ink) == GridInk::Green) {
        QVERIFY2(frame.green() > frame.red() + 40, qPrintable(frame.name()));
    } else {
        QVERIFY2(frame.red() > frame.green() + 40, qPrintable(frame.name()));
    }
}

// There is no pdf path yet, so the first print is cancelled by setUpPrinter and must write no
// file.
void TestEssay::printingGoesThroughThePrintDialogAsOneJob() {
    if (!haveTool(QStringLiteral("pdfinfo"))) {
        QSKIP("pdfinfo (poppler-utils) is not installed");
    }
    writeFixture(*editor_);
    const WindowContext context{nullptr, nullptr, editor_.get(), QStringLiteral("佩罗拉")};
    EssayTools tools(
        context, *editor_, settings_, [] { return QStringLiteral("未命名3"); }, nullptr);
    tools.printGridPaper(); // cancelled: nothing printed
    dialogs_.pdf = path(QStringLiteral("printed.pdf"));
    QVERIFY(!QFile::exists(dialogs_.pdf));
    tools.printGridPaper();
    const QString info = run(QStringLiteral("pdfinfo"), {dialogs_.pdf});
    // The PDF's info carries the document's name. "Pages: 2" shows that both pages went into one
    // file, as one job.
    QVERIFY2(info.contains(QStringLiteral("未命名3")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
}

void TestEssay::previewChoosesPaperAndInkAndKeepsThem() {
    if (!haveTool(QStringLiteral("pdftotext"))) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    writeFixture(*editor_);
    const WindowContext context{nullptr, nullptr, editor_.get(), QStringLiteral("佩罗拉")};
    EssayTools tools(
        context, *editor_, settings_, [] { return QStringLiteral("未命名1"); }, nullptr);
    const QString pdf = path(QStringLiteral("preview.pdf"));
    QStringList papers;
    // The lambda records every paper item, then the current paper and ink. It picks the third
    // paper (24×25) and the second ink, exports, and rejects the window. The chosen paper and ink
    // must reach settings_ even though the window was rejected.
    runner_.answer = [&](QDialog& dialog) {
        auto* preview = qobject_cast<GridPaperPreview*>(&dialog);
        if (preview == nullptr) {
            return int(QDialog::Rejected);
        }
        for (int i = 0; i < preview->paperBox()->count(); ++i) {
            papers << preview->paperBox()->itemText(i);
        }
        papers << preview->paperBox()->currentText() << preview->inkBox()->currentText();
        preview->paperBox()->setCurrentIndex(2);
        preview->inkBox()->setCurrentIndex(1);
        preview->exportPdf(pdf);
        return int(QDialog::Rejected);
    };
    tools.previewGridPaper();
    QCOMPARE(papers,
             (QStringList{QStringLiteral("20×20=400"), QStringLiteral("20×25=500"),
                          QStringLiteral("24×25=600"), QStringLiteral("20×20=400"), QStringLiteral("绿色")}));
    QCOMPARE(settings_.gridColumns, 24);
    QCOMPARE(settings_.gridRows, 25);
    QCOMPARE(settings_.gridInk, int(GridInk::Red));
    QVERIFY(pdfToText(pdf).join(QLatin1Char('\n')).contains(QStringLiteral("24×25=600")));

    // The next preview starts with what was chosen.
    papers.clear();
    tools.previewGridPaper();
    // mid(3) skips the three item texts and keeps the current paper and ink of the second preview.
    QCOMPARE(papers.mid(3), (QStringList{QStringLiteral("24×25=600"), QStringLiteral("红色")}));
}

void TestEssay::exportReplacesTheFileOnlyWhenWritten() {
    writeFixture(*editor_);
    QPrinter printer;
    const GridChoice choice{GridPaper{20, 20}, GridInk::Green};
    // The layout function lays out the editor's text as it is at the moment of each call, on the
    // paper it is given.
    GridPaperPreview preview(
        printer, [this](GridPaper paper) { return layOutOnGrid(toGbk(editor_->toPlainText()), paper); },
        choice, QStringLiteral("/home/pupil/作文/春天.plw"), nullptr);
    // The proposed PDF keeps the document's folder and name, with .pdf in place of .plw.
    QCOMPARE(preview.proposedPdfPath(), QStringLiteral("/home/pupil/作文/春天.pdf"));
    const QString pdf = path(QStringLiteral("out.pdf"));
    QVERIFY(preview.exportPdf(pdf));
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    // A folder that does not exist: a message, no file.
    QVERIFY(!preview.exportPdf(path(QStringLiteral("no/such/folder/out.pdf"))));
    QCOMPARE(prompter_.messages.size(), 1);
    QVERIFY(!QFile::exists(path(QStringLiteral("no/such/folder/out.pdf"))));
}

QTEST_MAIN(TestEssay)
#include "tst_essay.moc"
