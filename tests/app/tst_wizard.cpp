// The automatic writing wizard as a pupil uses it: a full run by clicks, one
// undo, cancelling, the modes' buttons, the chosen list edited by buttons,
// keys, drags and drops, and the progress window over the disabled wizard.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/compose/ChoiceList.hpp"
#include "app/compose/ListDragController.hpp"
#include "app/compose/ProgressWindow.hpp"
#include "app/compose/WizardDialog.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/VyVP.hpp"
#include "core/archive/WorkFolder.hpp"
#include "core/compose/WizardMemory.hpp"
#include "core/text/Gbk.hpp"

using namespace pelora;

namespace {

std::string gbk(const QString& text) {
    return *utf8ToGbk(text.toStdString());
}

QString paragraphTitle(int i) {
    return QStringLiteral("第%1段").arg(i);
}

class RecordingPrompter : public Prompter {
public:
    void message(QWidget*, const QString& caption, const QString& text, Icon) override {
        messages << caption + QStringLiteral(": ") + text;
    }
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    Answer questionWithDefault(QWidget*, const QString& caption, const QString& text,
                               Answer defaultAnswer) override {
        questions << caption + QStringLiteral(": ") + text;
        defaults << defaultAnswer;
        return answer;
    }
    int choose(QWidget*, const QString&, const QString& text, Icon, const QStringList& buttons,
               int defaultButton) override {
        choices << QStringLiteral("%1|%2|%3").arg(text, buttons.join(QLatin1Char(','))).arg(defaultButton);
        return choiceAnswer;
    }
    void beep() override {}
    QStringList messages;
    QStringList questions;
    QList<Answer> defaults;
    Answer answer = Answer::No;
    QStringList choices;
    int choiceAnswer = 1;
};

// Shows the wizard and plays a script on it instead of a modal loop.
class ScriptRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override {
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog) && script) {
            script(static_cast<WizardDialog&>(dialog));
        }
        return dialog.result();
    }
    std::function<void(WizardDialog&)> script;
};

QPoint centreOf(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
}

// What a double click delivers: press, release, press, double click,
// release (QTest's own double click sends the third alone).
void doubleClickRow(QListWidget* list, int row) {
    const QPoint at = centreOf(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList rowsOf(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

QStringList titles(std::initializer_list<int> numbers) {
    QStringList out;
    for (int n : numbers) {
        out << paragraphTitle(n);
    }
    return out;
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullRunByClicksIsOneUndoStep();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void writingAsksBeforeReplacingOwnWriting_data();
    void writingAsksBeforeReplacingOwnWriting();
    void enterNeverCompletes();
    void modesShowTheirPageAndButton_data();
    void modesShowTheirPageAndButton();
    void aChosenParagraphGreysChooseAndWarnsNever();
    void titledEssayStartsWithItsTitleCentred();
    void deleteLeavesNoRowSelected();
    void clearAsksWithNoAsDefault();
    void dragInTheChosenListReordersTheMiddle();
    void restingBelowTheChosenListScrollsIt();
    void rowDraggedFromTheAvailableListIsChosen();
    void shiftEnterInAPaneIsALineOfTheEssay();
    void progressWindowRefusesToCloseUntilDone();

private:
    void makeLibrary();
    bool openWizard(WizardMode mode, const QString& title = QString());

    QTemporaryDir folder_;
    VyVP archive_;
    std::unique_ptr<QWidget> owner_;
    RichEditor* editor_ = nullptr;
    WizardMemory memory_;
    RecordingPrompter prompter_;
    Prompter* previousPrompter_ = nullptr;
    ScriptRunner runner_;
    DialogRunner* previousRunner_ = nullptr;
};

void TestWizard::makeLibrary() {
    QString index;
    QList<QPair<QString, QString>> pieces; // entry name, text
    const QString key = QStringLiteral("记叙文-记人-家庭-");
    for (int i = 1; i <= 12; ++i) {
        pieces.append({QStringLiteral("段落-") + key + QStringLiteral("p%1.zwd").arg(i),
                       QStringLiteral("%1的内容\r\n").arg(paragraphTitle(i))});
        index += pieces.last().first + QLatin1Char('|') + paragraphTitle(i) + QStringLiteral("\r\n");
    }
    for (const QString& t : {QStringLiteral("开头甲"), QStringLiteral("开头乙")}) {
        pieces.append(
            {QStringLiteral("开头-") + key + t + QStringLiteral(".zwd"), t + QStringLiteral("的文字\r\n")});
        index += pieces.last().first + QLatin1Char('|') + t + QStringLiteral("\r\n");
    }
    for (const QString& t : {QStringLiteral("结尾甲"), QStringLiteral("结尾乙")}) {
        pieces.append(
            {QStringLiteral("结尾-") + key + t + QStringLiteral(".zwd"), t + QStringLiteral("的文字\r\n")});
        index += pieces.last().first + QLatin1Char('|') + t + QStringLiteral("\r\n");
    }
    pieces.append({QStringLiteral("TWDLKW.ZWK"), index});

    QTemporaryDir sources;
    const std::string archive = (folder_.path() + QStringLiteral("/Pelora.VYL")).toStdString();
    std::ofstream(archive).close();
    VyVP writer;
    writer.openArchive(archive);
    std::vector<std::string> files;
    for (const auto& [name, text] : pieces) {
        const QString path = sources.path() + QLatin1Char('/') + name;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(gbk(text)));
        files.push_back(path.toStdString());
    }
    writer.addFiles(files);
    QVERIFY(archive_.openArchive(archive));
}

void TestWizard::initTestCase() {
    QVERIFY(folder_.isValid());
    makeLibrary();
}

void TestWizard::init() {
    owner_ = std::make_unique<QWidget>();
    owner_->resize(800, 600);
    editor_ = new RichEditor(owner_.get());
    editor_->setGeometry(0, 0, 800, 600);
    editor_->setPlainText(gbk(QStringLiteral("旧的文字")));
    editor_->setModified(false);
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
    memory_ = WizardMemory();
    prompter_ = RecordingPrompter();
    previousPrompter_ = Prompter::install(&prompter_);
    runner_.script = nullptr;
    previousRunner_ = DialogRunner::install(&runner_);
}

void TestWizard::cleanup() {
    DialogRunner::install(previousRunner_);
    Prompter::install(previousPrompter_);
    owner_.reset();
    QVERIFY(std::filesystem::is_empty(WorkFolder::path()));
}

bool TestWizard::openWizard(WizardMode mode, const QString& title) {
    const WindowContext context{owner_.get(), &archive_, editor_, QStringLiteral("Pelora")};
    WizardRequest request = WizardRequest::forSelection(
        mode, gbk(QStringLiteral("记叙文")), gbk(QStringLiteral("记人")), gbk(QStringLiteral("家庭")));
    request.title = gbk(title);
    return WizardDialog::open(context, request, memory_);
}

void TestWizard::fullRunByClicksIsOneUndoStep() {
    // The old text is bold: one undo brings back text and format.
    QTextCursor all(editor_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    all.mergeCharFormat(bold);
    editor_->setModified(false);

    runner_.script = [](WizardDialog& w) {
        // The caption in two parts, each fitting the 615-pixel window.
        QCOMPARE(w.windowTitle(), QStringLiteral("写作向导 -- 目前操作：选择中段"));
        QCOMPARE(w.selectionLabel()->text(),
                 QStringLiteral("作文体裁：记叙文 -> 作文主题：记人 -> 作文分类：家庭"));
        QVERIFY(w.selectionLabel()->fontMetrics().horizontalAdvance(w.selectionLabel()->text()) <=
                w.selectionLabel()->width());
        QVERIFY(w.fontMetrics().horizontalAdvance(w.windowTitle()) < WizardDialog::kClientWidth / 2);
        QCOMPARE(w.size(), QSize(WizardDialog::kClientWidth,
                                 WizardDialog::kSelectionLineHeight + WizardDialog::kClientHeight));
        QCOMPARE(w.tipLabel()->text(),
                 QStringLiteral("提示：可以用鼠标左键拖动“供选段落”里的段落到“已选段落”列表中。\n"
                                "在“已选段落”列表里用鼠标左键上下拖动，可以改变已选段落列表次序。"));
        QCOMPARE(w.previewPane()->toPlainText(), QStringLiteral("第1段的内容\n"));
        clickRow(w.availableList(), 2);
        QCOMPARE(w.previewPane()->toPlainText(), QStringLiteral("第3段的内容\n"));
        QCOMPARE(w.availableList()->toolTip(), paragraphTitle(3));
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QVERIFY(!w.addButton()->isEnabled());
        clickRow(w.availableList(), 0);
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QCOMPARE(rowsOf(w.chosenList()), titles({3, 1}));
        QCOMPARE(w.nextButton()->text(), QStringLiteral("下一步 >"));
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        QCOMPARE(w.pages()->currentIndex(), 1);
        QVERIFY(w.tipLabel()->isHidden());
        QCOMPARE(w.nextButton()->text(), QStringLiteral("完成(&F)"));
        QCOMPARE(w.windowTitle(), QStringLiteral("写作向导 -- 目前操作：选择开头与结尾"));
        clickRow(w.closingList(), 1);
        QCOMPARE(w.closingPane()->toPlainText(), QStringLiteral("结尾乙的文字\n"));
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    };
    QVERIFY(openWizard(WizardMode::Full));
    QCOMPARE(
        QString::fromStdString(gbkToUtf8Lossy(editor_->getPlainText())),
        QStringLiteral("开头甲的文字\r\n\r\n第3段的内容\r\n\r\n第1段的内容\r\n\r\n\r\n结尾乙的文字\r\n\r\n"));
    QVERIFY(editor_->isModified());
    QCOMPARE(editor_->textCursor().position(), 0);
    QVERIFY(!editor_->charFormat(FormatTarget::Selection).style.bold);
    QCOMPARE(memory_.middleTitles, (LineList{gbk(paragraphTitle(3)), gbk(paragraphTitle(1))}));
    QCOMPARE(memory_.openingClosingTitles,
             (LineList{gbk(QStringLiteral("开头甲")), gbk(QStringLiteral("结尾乙"))}));

    editor_->undo();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("旧的文字"));
    editor_->setSelection(0, 2);
    QVERIFY(editor_->charFormat(FormatTarget::Selection).style.bold);
}

void TestWizard::cancelWritesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelButton") << QStringLiteral("button");
    QTest::newRow("closeBox") << QStringLiteral("close");
    QTest::newRow("escape") << QStringLiteral("escape");
}

void TestWizard::cancelWritesNothing() {
    QFETCH(QString, how);
    memory_.openingText = LineList{"o"};
    runner_.script = [how](WizardDialog& w) {
        clickRow(w.availableList(), 1);
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        if (how == QStringLiteral("button")) {
            QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        } else if (how == QStringLiteral("close")) {
            w.close();
        } else {
            QTest::keyClick(&w, Qt::Key_Escape);
        }
        QVERIFY(!w.isVisible());
    };
    QVERIFY(!openWizard(WizardMode::Full));
    QCOMPARE(editor_->toPlainText(), QStringLiteral("旧的文字"));
    QVERIFY(!editor_->isModified());
    QVERIFY(memory_.middleTitles.empty());
    QCOMPARE(memory_.openingText, LineList{"o"});
}

// The three ways the wizard writes the essay, over text the pupil typed
// into the editor or left as it was filled.
void TestWizard::writingAsksBeforeReplacingOwnWriting_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    for (const auto& [mode, button] : {std::pair{1, "NextBtn"}, {2, "DLBtn"}, {3, "SEBtn"}}) {
        const QByteArray name(button);
        QTest::newRow(name + " over filled text")
            << mode << QString::fromLatin1(button) << false << 1 << true;
        QTest::newRow(name + " over typed text, cancelled")
            << mode << QString::fromLatin1(button) << true << 1 << false;
        QTest::newRow(name + " over typed text, replaced")
            << mode << QString::fromLatin1(button) << true << 0 << true;
    }
}

void TestWizard::writingAsksBeforeReplacingOwnWriting() {
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString before = typed ? QStringLiteral("xy旧的文字") : QStringLiteral("旧的文字");
    if (typed) {
        editor_->setFocus();
        QTest::keyClicks(editor_, QStringLiteral("xy"));
    }
    prompter_.choiceAnswer = answer;
    memory_.middleTitles = LineList{gbk(paragraphTitle(2))};
    runner_.script = [&](WizardDialog& w) {
        if (mode == 1) {
            QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        }
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        // Kept: the wizard stays open with its choices.
        QCOMPARE(w.isVisible(), !replaced);
        QCOMPARE(editor_->toPlainText() == before, !replaced);
        w.reject();
    };
    QCOMPARE(openWizard(static_cast<WizardMode>(mode)), replaced);
    QCOMPARE(prompter_.choices,
             typed ? QStringList{QStringLiteral(
                         "编辑区里有你写的文字，替换后可以用“撤消”找回。要替换吗？|替换,取消|1")}
                   : QStringList{});
    if (replaced) {
        editor_->undo();
    }
    QCOMPARE(editor_->toPlainText(), before);
}

void TestWizard::enterNeverCompletes() {
    runner_.script = [](WizardDialog& w) {
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        w.nextButton()->setFocus();
        QTest::keyClick(w.nextButton(), Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_Enter);
        QVERIFY(w.isVisible());
        QVERIFY(!w.written());
        w.reject();
    };
    QVERIFY(!openWizard(WizardMode::Full));
}

void TestWizard::modesShowTheirPageAndButton_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("operation");
    QTest::newRow("full") << 1 << 0 << QStringLiteral("NextBtn") << QStringLiteral("中段");
    QTest::newRow("middleOnly") << 2 << 0 << QStringLiteral("DLBtn") << QStringLiteral("中段");
    QTest::newRow("openingAndClosing") << 3 << 1 << QStringLiteral("SEBtn") << QStringLiteral("开头与结尾");
}

void TestWizard::modesShowTheirPageAndButton() {
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, operation);
    memory_.middleTitles = LineList{gbk(paragraphTitle(2))};
    runner_.script = [&](WizardDialog& w) {
        QCOMPARE(w.pages()->currentIndex(), page);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("目前操作：选择") + operation));
        for (QPushButton* b : {w.nextButton(), w.confirmMiddleButton(), w.confirmEndsButton()}) {
            QCOMPARE(b->isVisible(), b->objectName() == button);
        }
        QVERIFY(w.cancelButton()->isVisible());
        if (mode == 2) {
            QCOMPARE(rowsOf(w.chosenList()), titles({2}));
        }
        w.reject();
    };
    QVERIFY(!openWizard(static_cast<WizardMode>(mode)));
}

void TestWizard::aChosenParagraphGreysChooseAndWarnsNever() {
    runner_.script = [this](WizardDialog& w) {
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QVERIFY(!w.addButton()->isEnabled());
        clickRow(w.availableList(), 1);
        QVERIFY(w.addButton()->isEnabled());
        // Back on the chosen one: 选择 greyed, a double click shows it in
        // the chosen list without a box.
        clickRow(w.availableList(), 0);
        QVERIFY(!w.addButton()->isEnabled());
        doubleClickRow(w.availableList(), 0);
        QVERIFY(prompter_.messages.isEmpty());
        QCOMPARE(rowsOf(w.chosenList()), titles({1}));
        QCOMPARE(w.chosenList()->selectedRow(), 0);
        doubleClickRow(w.availableList(), 4);
        QCOMPARE(rowsOf(w.chosenList()), titles({1, 5}));
        w.reject();
    };
    openWizard(WizardMode::Full);
}

void TestWizard::titledEssayStartsWithItsTitleCentred() {
    runner_.script = [](WizardDialog& w) {
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    };
    QVERIFY(openWizard(WizardMode::Full, QStringLiteral("家庭")));
    QCOMPARE(QString::fromStdString(gbkToUtf8Lossy(editor_->getPlainText())),
             QStringLiteral("家庭\r\n\r\n开头甲的文字\r\n\r\n第1段的内容\r\n\r\n\r\n结尾甲的文字\r\n\r\n"));
    QVERIFY(editor_->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(!(editor_->document()->firstBlock().next().next().blockFormat().alignment() & Qt::AlignHCenter));
    // The pupil's own title.
    editor_->setSelection(0, 4);
    editor_->insertAtCaret(gbk(QStringLiteral("我的家")));
    QVERIFY(editor_->toPlainText().startsWith(QStringLiteral("我的家\n")));
    editor_->undo();
    editor_->undo();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("旧的文字"));
}

void TestWizard::deleteLeavesNoRowSelected() {
    memory_.middleTitles = LineList{gbk(paragraphTitle(1)), gbk(paragraphTitle(2)), gbk(paragraphTitle(3))};
    runner_.script = [](WizardDialog& w) {
        QVERIFY(!w.deleteButton()->isEnabled());
        clickRow(w.chosenList(), 1);
        QVERIFY(w.deleteButton()->isEnabled());
        QCOMPARE(w.previewPane()->toPlainText(), QStringLiteral("第2段的内容\n"));
        QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
        QCOMPARE(rowsOf(w.chosenList()), titles({1, 3}));
        QVERIFY(w.chosenList()->selectedItems().isEmpty());
        QVERIFY(!w.deleteButton()->isEnabled());
        clickRow(w.chosenList(), 0);
        QTest::keyClick(w.chosenList(), Qt::Key_Delete);
        QCOMPARE(rowsOf(w.chosenList()), titles({3}));
        QVERIFY(w.chosenList()->selectedItems().isEmpty());
        QTest::keyClick(w.chosenList(), Qt::Key_Delete); // nothing selected: nothing happens
        QCOMPARE(rowsOf(w.chosenList()), titles({3}));
        w.reject();
    };
    openWizard(WizardMode::MiddleOnly);
}

void TestWizard::clearAsksWithNoAsDefault() {
    memory_.middleTitles = LineList{gbk(paragraphTitle(1)), gbk(paragraphTitle(2))};
    runner_.script = [this](WizardDialog& w) {
        QTest::mouseClick(w.clearButton(), Qt::LeftButton);
        QCOMPARE(prompter_.questions, QStringList{QStringLiteral("清空确认: 真的清空已选段落列表吗？？")});
        QCOMPARE(prompter_.defaults, QList<Prompter::Answer>{Prompter::Answer::No});
        QCOMPARE(w.chosenList()->count(), 2);
        prompter_.answer = Prompter::Answer::Yes;
        QTest::mouseClick(w.clearButton(), Qt::LeftButton);
        QCOMPARE(w.chosenList()->count(), 0);
        w.reject();
    };
    openWizard(WizardMode::MiddleOnly);
}

void TestWizard::dragInTheChosenListReordersTheMiddle() {
    memory_.openingText = LineList{"O"};
    memory_.closingText = LineList{"C"};
    for (int i = 1; i <= 4; ++i) {
        memory_.middleTitles.add(gbk(paragraphTitle(i)));
    }
    runner_.script = [](WizardDialog& w) {
        QListWidget* list = w.chosenList();
        QWidget* viewport = list->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(list, 0));
        QCOMPARE(w.previewPane()->toPlainText(), QStringLiteral("第1段的内容\n")); // the click ran first
        QVERIFY(w.chosenDrag()->dragging());
        QTest::mouseMove(viewport, centreOf(list, 2));
        QCOMPARE(w.chosenDrag()->outlinedRow(), 2);
        QTest::mouseMove(viewport, centreOf(list, 3));
        QCOMPARE(list->currentRow(), 0); // the list's selection did not follow
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(list, 3));
        QCOMPARE(rowsOf(list), titles({2, 3, 4, 1}));
        QCOMPARE(list->currentRow(), 3);
        // Ctrl+Up moves the selected row back by one.
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(rowsOf(list), titles({2, 3, 1, 4}));
        QTest::mouseClick(w.confirmMiddleButton(), Qt::LeftButton);
    };
    QVERIFY(openWizard(WizardMode::MiddleOnly));
    QCOMPARE(QString::fromStdString(gbkToUtf8Lossy(editor_->getPlainText())),
             QStringLiteral("O\r\n\r\n第2段的内容\r\n\r\n第3段的内容\r\n\r\n第1段的内容\r\n\r\n第4段的内容\r"
                            "\n\r\n\r\nC\r\n\r\n"));
    QCOMPARE(memory_.middleTitles.at(2), gbk(paragraphTitle(1)));
}

void TestWizard::restingBelowTheChosenListScrollsIt() {
    for (int i = 1; i <= 12; ++i) {
        memory_.middleTitles.add(gbk(paragraphTitle(i)));
    }
    runner_.script = [](WizardDialog& w) {
        QListWidget* list = w.chosenList();
        QWidget* viewport = list->viewport();
        QScrollBar* bar = list->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(list, 0));
        const QPoint below(viewport->width() / 2, viewport->height() + 4);
        QTest::mouseMove(viewport, below);
        QTRY_VERIFY(bar->value() >= 2);
        QCOMPARE(w.chosenDrag()->outlinedRow(), -1);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
        QCOMPARE(rowsOf(list).first(), paragraphTitle(1));
        QVERIFY(!w.chosenDrag()->dragging());
        w.reject();
    };
    openWizard(WizardMode::MiddleOnly);
}

void TestWizard::rowDraggedFromTheAvailableListIsChosen() {
    runner_.script = [](WizardDialog& w) {
        QListWidget* source = w.availableList();
        QWidget* from = source->viewport();
        QWidget* to = w.chosenList()->viewport();
        const QPoint start = centreOf(source, 6);
        const QPoint over = from->mapFromGlobal(to->mapToGlobal(QPoint(20, 20)));
        QTest::mousePress(from, Qt::LeftButton, {}, start);
        QTest::mouseMove(from, start + QPoint(0, 40));
        QTest::mouseMove(from, over);
        QCOMPARE(source->currentRow(), 6);
        QTest::mouseRelease(from, Qt::LeftButton, {}, over);
        QCOMPARE(rowsOf(w.chosenList()), titles({7}));
        // A release outside the chosen list drops nothing.
        QTest::mousePress(from, Qt::LeftButton, {}, centreOf(source, 1));
        QTest::mouseMove(from, centreOf(source, 1) + QPoint(0, 60));
        QTest::mouseRelease(from, Qt::LeftButton, {}, centreOf(source, 1) + QPoint(0, 60));
        QCOMPARE(rowsOf(w.chosenList()), titles({7}));
        w.reject();
    };
    openWizard(WizardMode::Full);
}

void TestWizard::shiftEnterInAPaneIsALineOfTheEssay() {
    runner_.script = [](WizardDialog& w) {
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
        QTextEdit* pane = w.openingPane();
        pane->setFocus();
        pane->selectAll();
        pane->insertPlainText(QStringLiteral("春天"));
        QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);
        pane->insertPlainText(QStringLiteral("来了"));
        QVERIFY(pane->document()->toRawText().contains(QChar::LineSeparator));
        clickRow(w.openingList(), 0); // its own row: the typed text stays
        QVERIFY(pane->toPlainText().startsWith(QStringLiteral("春天")));
        QTest::mouseClick(w.nextButton(), Qt::LeftButton);
    };
    QVERIFY(openWizard(WizardMode::Full));
    QCOMPARE(memory_.openingText, (LineList{gbk(QStringLiteral("春天")), gbk(QStringLiteral("来了"))}));
    QVERIFY(QString::fromStdString(gbkToUtf8Lossy(editor_->getPlainText()))
                .startsWith(QStringLiteral("春天\r\n来了\r\n\r\n")));
}

void TestWizard::progressWindowRefusesToCloseUntilDone() {
    memory_.middleTitles = LineList{gbk(paragraphTitle(1)), gbk(paragraphTitle(2)), gbk(paragraphTitle(3))};
    QStringList seen;
    runner_.script = [&seen](WizardDialog& w) {
        // Runs inside the build, when pending events are handled.
        QTimer::singleShot(0, &w, [&seen, &w] {
            ProgressWindow* progress = w.progressWindow();
            if (progress == nullptr) {
                seen << QStringLiteral("none");
                return;
            }
            seen << QStringLiteral("shown %1 of %2").arg(progress->isVisible()).arg(progress->maximum());
            QVERIFY(!progress->close());
            QVERIFY(progress->isVisible());
            w.close();
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QVERIFY(!w.confirmMiddleButton()->isEnabled());
        });
        QTest::mouseClick(w.confirmMiddleButton(), Qt::LeftButton);
        QVERIFY(w.progressWindow() == nullptr);
        QCOMPARE(w.findChildren<ProgressWindow*>().size(), 0);
    };
    QVERIFY(openWizard(WizardMode::MiddleOnly));
    QCOMPARE(seen, QStringList{QStringLiteral("shown 1 of 2")});
}

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
