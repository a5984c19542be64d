#include "core/compose/WizardModel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TestSupport.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/VyVP.hpp"
#include "core/archive/WorkFolder.hpp"
#include "core/compose/WizardMemory.hpp"
#include "core/editor/MemoryEditor.hpp"

namespace pelora {
namespace {

using test::gbk;
using List = WizardModel::List;
using Pane = WizardView::Pane;

class FakeView : public WizardView {
public:
    void setPaneText(Pane pane, const std::string& text) override { panes[static_cast<int>(pane)] = text; }
    std::string paneText(Pane pane) const override { return panes[static_cast<int>(pane)]; }
    void message(const std::string& caption, const std::string& text, Icon icon) override {
        messages.push_back((caption.empty() ? "<title>" : caption) + ": " + text);
        icons.push_back(icon);
    }
    bool confirm(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + ": " + text);
        return answer;
    }
    bool confirmReplacingWriting() override {
        ++replaceQuestions;
        return replaceAnswer;
    }
    void beginProgress(int maximum) override { progress.push_back("begin " + std::to_string(maximum)); }
    void setProgress(int position, const std::string& caption) override {
        progress.push_back(std::to_string(position) + " " + caption);
    }
    void endProgress() override { progress.push_back("end"); }

    std::string& pane(Pane p) { return panes[static_cast<int>(p)]; }

    std::string panes[3];
    std::vector<std::string> messages;
    std::vector<Icon> icons;
    std::vector<std::string> questions;
    bool answer = false;
    int replaceQuestions = 0;
    bool replaceAnswer = false;
    std::vector<std::string> progress;
};

// Reads from the archive; an entry named in `failures` fails that many
// times first, as a damaged entry would.
class FlakySource : public EntrySource {
public:
    explicit FlakySource(VyVP& archive) : archive_(archive) {}
    LineList load(const std::string& name) override {
        ++loads[name];
        if (auto it = failures.find(name); it != failures.end() && it->second > 0) {
            --it->second;
            throw ArchiveError("文件 (1) 被损坏");
        }
        return archive_.load(name);
    }
    std::map<std::string, int> failures;
    std::map<std::string, int> loads;

private:
    ArchiveEntrySource archive_;
};

std::string piece(const char* part, const char* title) {
    return gbk(std::string(part) + "-记叙文-记人-家庭-") + title + ".zwd";
}

class WizardModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string index;
        for (const char* t : {"P1", "P2", "P3", "P4"}) {
            index += piece("段落", t) + "|" + t + "\r\n";
        }
        for (const char* t : {"O1", "O2"}) {
            index += piece("开头", t) + "|" + t + "\r\n";
        }
        for (const char* t : {"C1", "C2"}) {
            index += piece("结尾", t) + "|" + t + "\r\n";
        }
        index += gbk("段落-记叙文-记人-老师-T1.zwd|T1\r\n");
        entries = {{"TWDLKW.ZWK", "", index, false},
                   {piece("段落", "P1"), "", "p1a\r\np1b\r\n", false},
                   {piece("段落", "P2"), "", "p2\r\n", false},
                   {piece("段落", "P3"), "", "p3", false},
                   {piece("段落", "P4"), "", "p4\r\n", false},
                   {gbk("段落-记叙文-记人-老师-T1.zwd"), "", "t1\r\n", false},
                   {piece("开头", "O1"), "", "o1\r\n", false},
                   {piece("开头", "O2"), "", "o2", false},
                   {piece("结尾", "C1"), "", "c1\r\n", false},
                   {piece("结尾", "C2"), "", "c2", false}};
    }

    void openLibrary() {
        const std::string path = dir / "Pelora.VYL";
        test::writeFile(path, test::buildArchive(entries));
        ASSERT_TRUE(archive.openArchive(path));
    }

    WizardModel& start(WizardMode mode, const char* category = "家庭") {
        if (!archive.isOpen()) {
            openLibrary();
        }
        view = FakeView();
        model = std::make_unique<WizardModel>(
            WizardRequest::forSelection(mode, gbk("记叙文"), gbk("记人"), gbk(category)), source, view,
            memory, editor);
        model->create();
        model->show();
        return *model;
    }

    // A full run choosing the available rows in order and the given ends.
    void fullRun(const std::vector<int>& rows, int opening = 0, int closing = 0) {
        start(WizardMode::Full);
        choose(rows);
        model->nextClicked();
        model->openingClicked(opening);
        model->closingClicked(closing);
        model->nextClicked();
        ASSERT_TRUE(model->finished());
    }

    // Chooses the available rows in order by 选择.
    void choose(const std::vector<int>& rows) {
        for (int row : rows) {
            model->availableClicked(row);
            model->addClicked();
        }
    }

    test::TempDir dir;
    std::vector<test::RawEntry> entries;
    VyVP archive;
    FlakySource source{archive};
    FakeView view;
    WizardMemory memory;
    MemoryEditor editor{"old"};
    std::unique_ptr<WizardModel> model;
};

// --- The essay, exactly ------------------------------------------------------

struct EssayCase {
    const char* name;
    WizardMode mode;
    std::vector<int> paragraphs; // rows of the available list
    const char* essay;
};

void PrintTo(const EssayCase& c, std::ostream* os) {
    *os << c.name;
}

class WizardEssay : public WizardModelTest, public ::testing::WithParamInterface<EssayCase> {};

TEST_P(WizardEssay, writesExactlyTheModesTextAndHolders) {
    const EssayCase& c = GetParam();
    const std::vector<LineList> texts{LineList{"p1a", "p1b"}, LineList{"p2"}};
    LineList middle;
    LineList titles;
    for (int row : c.paragraphs) {
        for (const std::string& line : texts[static_cast<std::size_t>(row)]) {
            middle.add(line);
        }
        middle.add("");
        titles.add("P" + std::to_string(row + 1));
    }
    // What an earlier full run left.
    memory.openingText = LineList{"mo"};
    memory.closingText = LineList{"mc"};
    memory.middleTitles = c.mode == WizardMode::MiddleOnly ? titles : LineList{"P3"};
    memory.openingClosingTitles = LineList{"O2", "C2"};
    memory.middleText = c.mode == WizardMode::OpeningAndClosing ? middle : LineList{"p3", ""};
    const WizardMemory before = memory;

    WizardModel& m = start(c.mode);
    if (c.mode == WizardMode::Full) {
        for (int row : c.paragraphs) {
            choose({row});
        }
        m.nextClicked();
        m.nextClicked();
    } else if (c.mode == WizardMode::MiddleOnly) {
        m.confirmMiddleClicked();
    } else {
        m.openingClicked(0);
        m.closingClicked(0);
        m.confirmEndsClicked();
    }
    ASSERT_TRUE(m.finished());
    EXPECT_EQ(editor.getPlainText(), c.essay);
    EXPECT_EQ(editor.selection(), (Selection{0, 0}));
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(view.messages.empty());

    const bool writesMiddle = c.mode != WizardMode::OpeningAndClosing;
    const bool writesEnds = c.mode != WizardMode::MiddleOnly;
    EXPECT_EQ(memory.middleText, writesMiddle ? middle : before.middleText);
    EXPECT_EQ(memory.middleTitles, writesMiddle ? titles : before.middleTitles);
    EXPECT_EQ(memory.openingText, writesEnds ? LineList{"o1"} : before.openingText);
    EXPECT_EQ(memory.closingText, writesEnds ? LineList{"c1"} : before.closingText);
    EXPECT_EQ(memory.openingClosingTitles, writesEnds ? (LineList{"O1", "C1"}) : before.openingClosingTitles);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WizardEssay,
    ::testing::Values(
        EssayCase{"fullWithoutMiddle", WizardMode::Full, {}, "o1\r\n\r\n\r\nc1\r\n\r\n"},
        EssayCase{"fullWithOne", WizardMode::Full, {0}, "o1\r\n\r\np1a\r\np1b\r\n\r\n\r\nc1\r\n\r\n"},
        EssayCase{
            "fullWithTwo", WizardMode::Full, {1, 0}, "o1\r\n\r\np2\r\n\r\np1a\r\np1b\r\n\r\n\r\nc1\r\n\r\n"},
        EssayCase{"middleWithoutParagraph", WizardMode::MiddleOnly, {}, "mo\r\n\r\n\r\nmc\r\n\r\n"},
        EssayCase{"middleWithOne", WizardMode::MiddleOnly, {0}, "mo\r\n\r\np1a\r\np1b\r\n\r\n\r\nmc\r\n\r\n"},
        EssayCase{"middleWithTwo",
                  WizardMode::MiddleOnly,
                  {0, 1},
                  "mo\r\n\r\np1a\r\np1b\r\n\r\np2\r\n\r\n\r\nmc\r\n\r\n"},
        EssayCase{"endsAroundNoMiddle", WizardMode::OpeningAndClosing, {}, "o1\r\n\r\n\r\nc1\r\n\r\n"},
        EssayCase{"endsAroundOne",
                  WizardMode::OpeningAndClosing,
                  {0},
                  "o1\r\n\r\np1a\r\np1b\r\n\r\n\r\nc1\r\n\r\n"},
        EssayCase{"endsAroundTwo",
                  WizardMode::OpeningAndClosing,
                  {0, 1},
                  "o1\r\n\r\np1a\r\np1b\r\n\r\np2\r\n\r\n\r\nc1\r\n\r\n"}),
    [](const ::testing::TestParamInfo<EssayCase>& info) { return std::string(info.param.name); });

// --- The window's state ------------------------------------------------------

TEST_F(WizardModelTest, creationListsTheMiddlesAndShowsTheFirst) {
    WizardModel& m = start(WizardMode::Full);
    EXPECT_EQ(m.rows(List::Available), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(m.selectedRow(List::Available), 0);
    EXPECT_EQ(m.hint(List::Available), "P1");
    EXPECT_EQ(view.pane(Pane::Preview), "p1a\r\np1b\r\n");
    EXPECT_TRUE(m.addEnabled());
    EXPECT_FALSE(m.deleteEnabled());
    EXPECT_EQ(m.page(), 0);
    EXPECT_EQ(m.action(), WizardModel::Action::Next);
    EXPECT_TRUE(m.tipVisible());
    EXPECT_EQ(m.caption(),
              gbk("写作向导 -- 作文体裁：记叙文 -> 作文主题：记人 -> 作文分类：家庭 -> 目前操作：选择中段"));
}

TEST_F(WizardModelTest, captionShowsTheOtherCategoryAsTheSelectorDoes) {
    const WizardRequest r =
        WizardRequest::forSelection(WizardMode::Full, gbk("记叙文"), gbk("状物"), gbk("其它"));
    EXPECT_EQ(r.captionPrefix,
              gbk("写作向导 -- 作文体裁：记叙文 -> 作文主题：状物 -> 作文分类：其它 -> 目前操作：选择"));
}

TEST_F(WizardModelTest, nextTurnsToTheEndsPageOnce) {
    WizardModel& m = start(WizardMode::Full);
    m.nextClicked();
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.action(), WizardModel::Action::Finish);
    EXPECT_FALSE(m.tipVisible());
    EXPECT_EQ(
        m.caption(),
        gbk("写作向导 -- 作文体裁：记叙文 -> 作文主题：记人 -> 作文分类：家庭 -> 目前操作：选择开头与结尾"));
    EXPECT_EQ(m.rows(List::Openings), (std::vector<std::string>{"O1", "O2"}));
    EXPECT_EQ(m.rows(List::Closings), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(m.selectedRow(List::Openings), 0);
    EXPECT_EQ(view.pane(Pane::Opening), "o1\r\n");
    EXPECT_EQ(view.pane(Pane::Closing), "c1\r\n");
    EXPECT_FALSE(m.finished());
}

TEST_F(WizardModelTest, typedPaneTextSurvivesAClickOnItsOwnRowAndReachesTheEssay) {
    WizardModel& m = start(WizardMode::Full);
    m.nextClicked();
    view.pane(Pane::Opening) = "typed\r\nline";
    m.openingClicked(0);
    EXPECT_EQ(view.pane(Pane::Opening), "typed\r\nline");
    EXPECT_EQ(source.loads[piece("开头", "O1")], 1);
    m.nextClicked();
    EXPECT_EQ(editor.getPlainText(), "typed\r\nline\r\n\r\n\r\nc1\r\n\r\n");
    EXPECT_EQ(memory.openingText, (LineList{"typed", "line"}));
}

TEST_F(WizardModelTest, anotherRowReplacesTheTypedText) {
    WizardModel& m = start(WizardMode::Full);
    m.nextClicked();
    view.pane(Pane::Closing) = "typed";
    m.closingClicked(1);
    EXPECT_EQ(view.pane(Pane::Closing), "c2\r\n");
    m.closingClicked(0);
    EXPECT_EQ(view.pane(Pane::Closing), "c1\r\n");
}

TEST_F(WizardModelTest, previewReloadsOnlyForAnotherEntry) {
    WizardModel& m = start(WizardMode::Full);
    choose({1});
    view.pane(Pane::Preview) = "typed";
    m.availableClicked(1);
    m.chosenClicked(0);
    EXPECT_EQ(view.pane(Pane::Preview), "typed");
    m.availableClicked(2);
    EXPECT_EQ(view.pane(Pane::Preview), "p3\r\n");
    m.chosenClicked(0);
    EXPECT_EQ(view.pane(Pane::Preview), "p2\r\n");
    EXPECT_EQ(m.hint(List::Chosen), "P2");
    EXPECT_TRUE(m.deleteEnabled());
}

// --- Editing the chosen list -------------------------------------------------

TEST_F(WizardModelTest, aChosenParagraphGreysAddAndIsShownWhereItIs) {
    WizardModel& m = start(WizardMode::Full);
    choose({0, 1});
    m.availableClicked(0);
    EXPECT_FALSE(m.addEnabled());
    // No box: a double click or a drop selects it in the chosen list.
    m.addClicked();
    m.availableDoubleClicked();
    m.droppedOnChosen();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(m.selectedRow(List::Chosen), 0);
    EXPECT_TRUE(m.deleteEnabled());
    m.availableClicked(2);
    EXPECT_TRUE(m.addEnabled());
    // Deleted from the chosen list, it can be chosen again.
    m.availableClicked(0);
    m.chosenClicked(0);
    m.deleteClicked();
    EXPECT_TRUE(m.addEnabled());
}

TEST_F(WizardModelTest, redoingTheMiddleGreysAddForARememberedParagraph) {
    memory.middleTitles = LineList{"P1"};
    WizardModel& m = start(WizardMode::MiddleOnly);
    EXPECT_FALSE(m.addEnabled());
    m.availableClicked(1);
    EXPECT_TRUE(m.addEnabled());
}

TEST_F(WizardModelTest, captionInTwoPartsForANarrowWindow) {
    WizardModel& m = start(WizardMode::Full);
    EXPECT_EQ(m.shortCaption(), gbk("写作向导 -- 目前操作：选择中段"));
    EXPECT_EQ(m.selectionLine(), gbk("作文体裁：记叙文 -> 作文主题：记人 -> 作文分类：家庭"));
    m.nextClicked();
    EXPECT_EQ(m.shortCaption(), gbk("写作向导 -- 目前操作：选择开头与结尾"));
}

TEST_F(WizardModelTest, doubleClickAndDropAppendLikeAdd) {
    WizardModel& m = start(WizardMode::Full);
    m.availableClicked(2);
    m.availableDoubleClicked();
    m.availableClicked(0);
    m.droppedOnChosen();
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P3", "P1"}));
    EXPECT_FALSE(m.addEnabled());
}

TEST_F(WizardModelTest, deleteWithoutSelectionAndClearAnsweredNoChangeNothing) {
    WizardModel& m = start(WizardMode::Full);
    choose({0, 1, 2});
    m.deleteClicked();
    m.chosenDeleteKey();
    m.clearClicked();
    EXPECT_EQ(view.questions, (std::vector<std::string>{"清空确认: 真的清空已选段落列表吗？？"}));
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P1", "P2", "P3"}));

    m.chosenClicked(1);
    m.deleteClicked();
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P1", "P3"}));
    EXPECT_EQ(m.selectedRow(List::Chosen), -1);
    EXPECT_FALSE(m.deleteEnabled());
    m.chosenClicked(0);
    m.chosenDeleteKey();
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P3"}));
    EXPECT_EQ(m.selectedRow(List::Chosen), -1);

    view.answer = true;
    m.clearClicked();
    EXPECT_TRUE(m.rows(List::Chosen).empty());
}

TEST_F(WizardModelTest, movesFollowTheDraggedRows) {
    WizardModel& m = start(WizardMode::Full);
    choose({0, 1, 2, 3});
    m.chosenMoved(0, 3);
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P2", "P3", "P4", "P1"}));
    m.chosenMoved(3, 1);
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P2", "P1", "P3", "P4"}));
    m.chosenMoved(2, 4); // outside: nothing
    m.chosenMoved(-1, 0);
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P2", "P1", "P3", "P4"}));
}

// --- Redoing one half --------------------------------------------------------

TEST_F(WizardModelTest, middleOnlyPreloadsTheLastOrderAndWritesTheNewOne) {
    fullRun({2, 0}, 1, 1);
    EXPECT_EQ(memory.middleTitles, (LineList{"P3", "P1"}));
    WizardModel& m = start(WizardMode::MiddleOnly);
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P3", "P1"}));
    EXPECT_EQ(m.action(), WizardModel::Action::ConfirmMiddle);
    EXPECT_EQ(m.page(), 0);
    m.chosenMoved(0, 1);
    m.confirmMiddleClicked();
    EXPECT_EQ(editor.getPlainText(), "o2\r\n\r\np1a\r\np1b\r\n\r\np3\r\n\r\n\r\nc2\r\n\r\n");
    EXPECT_EQ(memory.middleTitles, (LineList{"P1", "P3"}));
    EXPECT_EQ(memory.openingClosingTitles, (LineList{"O2", "C2"}));
}

TEST_F(WizardModelTest, middleOnlyDropsTitlesTheIndexNoLongerLists) {
    memory.middleTitles = LineList{"P9", "P2", "P2"};
    WizardModel& m = start(WizardMode::MiddleOnly);
    EXPECT_EQ(m.rows(List::Chosen), (std::vector<std::string>{"P2"}));
}

TEST_F(WizardModelTest, endsOnlyPreselectsTheRememberedPair) {
    fullRun({0}, 1, 1);
    WizardModel& m = start(WizardMode::OpeningAndClosing);
    EXPECT_EQ(m.page(), 1);
    EXPECT_EQ(m.action(), WizardModel::Action::ConfirmEnds);
    EXPECT_EQ(m.selectedRow(List::Openings), 1);
    EXPECT_EQ(m.selectedRow(List::Closings), 1);
    EXPECT_EQ(view.pane(Pane::Opening), "o2\r\n");
    EXPECT_EQ(view.pane(Pane::Closing), "c2\r\n");
    EXPECT_EQ(
        m.caption(),
        gbk("写作向导 -- 作文体裁：记叙文 -> 作文主题：记人 -> 作文分类：家庭 -> 目前操作：选择开头与结尾"));
}

TEST_F(WizardModelTest, forgottenPairOpensTheFirstEndsAroundTheRememberedMiddle) {
    fullRun({3}, 1, 1);
    memory.forgetChoices();
    WizardModel& m = start(WizardMode::OpeningAndClosing);
    EXPECT_EQ(m.selectedRow(List::Openings), 0);
    EXPECT_EQ(m.selectedRow(List::Closings), 0);
    EXPECT_EQ(view.pane(Pane::Opening), "o1\r\n");
    m.confirmEndsClicked();
    EXPECT_EQ(editor.getPlainText(), "o1\r\n\r\np4\r\n\r\n\r\nc1\r\n\r\n");
    EXPECT_EQ(memory.openingClosingTitles, (LineList{"O1", "C1"}));
}

TEST_F(WizardModelTest, rememberedTitleNoLongerListedKeepsTheFirstRow) {
    memory.openingClosingTitles = LineList{"gone", "C2"};
    WizardModel& m = start(WizardMode::OpeningAndClosing);
    EXPECT_EQ(m.selectedRow(List::Openings), 0);
    EXPECT_EQ(m.selectedRow(List::Closings), 1);
}

// --- The ends that follow the middles' subject --------------------------------

struct SubjectCase {
    const char* name;
    WizardMode mode;
    std::vector<int> middles;      // rows of the available list chosen (full) or remembered (ends only)
    std::vector<const char*> pair; // the remembered opening and closing titles, if any
    int opening;                   // rows selected on the ends page
    int closing;
};

void PrintTo(const SubjectCase& c, std::ostream* os) {
    *os << c.name;
}

class WizardSubjectEnds : public WizardModelTest, public ::testing::WithParamInterface<SubjectCase> {
protected:
    // 植物: two subjects, 荷花 first; a middle of 银杏 and one without a subject.
    void SetUp() override {
        const auto plant = [](const char* part, const char* title) {
            return gbk(std::string(part) + "-记叙文-记人-植物-" + title + ".zwd");
        };
        const std::vector<std::pair<const char*, const char*>> pieces{
            {"段落", "荷花：出淤泥而不染"}, {"段落", "银杏：扇形的叶子"},
            {"段落", "银杏：白果"},         {"段落", "四季"},
            {"开头", "荷花：池塘"},         {"开头", "银杏：校园里的老树"},
            {"结尾", "荷花：赞美"},         {"结尾", "银杏：活化石"},
            {"结尾", "银杏：秋天"}};
        std::string index;
        for (const auto& [part, title] : pieces) {
            index += plant(part, title) + "|" + gbk(title) + "\r\n";
            entries.push_back({plant(part, title), "", gbk(title) + "\r\n", false});
        }
        entries.push_back({"TWDLKW.ZWK", "", index, false});
    }
};

TEST_P(WizardSubjectEnds, selectsTheFirstEndsOfTheSharedSubjectUnlessAPairIsRemembered) {
    const SubjectCase& c = GetParam();
    const std::vector<std::string> middles{gbk("荷花：出淤泥而不染"), gbk("银杏：扇形的叶子"),
                                           gbk("银杏：白果"), gbk("四季")};
    if (c.mode == WizardMode::OpeningAndClosing) {
        for (int row : c.middles) {
            memory.middleTitles.add(middles[static_cast<std::size_t>(row)]);
        }
    }
    if (!c.pair.empty()) {
        memory.openingClosingTitles = LineList{gbk(c.pair[0]), gbk(c.pair[1])};
    }
    WizardModel& m = start(c.mode, "植物");
    if (c.mode == WizardMode::Full) {
        choose(c.middles);
        m.nextClicked();
    }
    EXPECT_EQ(m.selectedRow(List::Openings), c.opening);
    EXPECT_EQ(m.selectedRow(List::Closings), c.closing);
    EXPECT_EQ(view.pane(Pane::Opening), m.rows(List::Openings)[static_cast<std::size_t>(c.opening)] + "\r\n");
    EXPECT_EQ(view.pane(Pane::Closing), m.rows(List::Closings)[static_cast<std::size_t>(c.closing)] + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, WizardSubjectEnds,
    ::testing::Values(SubjectCase{"fullOneSubject", WizardMode::Full, {1, 2}, {}, 1, 1},
                      SubjectCase{"fullFirstSubject", WizardMode::Full, {0}, {}, 0, 0},
                      SubjectCase{"fullTwoSubjects", WizardMode::Full, {0, 1}, {}, 0, 0},
                      SubjectCase{"fullWithoutSubject", WizardMode::Full, {3, 1}, {}, 0, 0},
                      SubjectCase{"fullNoMiddle", WizardMode::Full, {}, {}, 0, 0},
                      SubjectCase{"endsOneSubject", WizardMode::OpeningAndClosing, {2}, {}, 1, 1},
                      SubjectCase{"endsRememberedPairWins",
                                  WizardMode::OpeningAndClosing,
                                  {2},
                                  {"荷花：池塘", "银杏：秋天"},
                                  0,
                                  2}),
    [](const ::testing::TestParamInfo<SubjectCase>& info) { return std::string(info.param.name); });

// --- Building the middle: progress and failures ------------------------------

struct ProgressCase {
    const char* name;
    std::vector<int> rows;
    std::vector<std::string> progress;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class WizardProgress : public WizardModelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WizardProgress, captionShowsTheGaugesPercentage) {
    start(WizardMode::Full);
    choose(GetParam().rows);
    model->buildMiddleText();
    EXPECT_EQ(view.progress, GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(Counts, WizardProgress,
                         ::testing::Values(ProgressCase{"none", {}, {}},
                                           ProgressCase{"one", {0}, {"begin 0", "0 已经处理：0%", "end"}},
                                           ProgressCase{"four",
                                                        {0, 1, 2, 3},
                                                        {"begin 3", "0 已经处理：0%", "1 已经处理：33%",
                                                         "2 已经处理：66%", "3 已经处理：100%", "end"}}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WizardModelTest, failedBuildChangesNothingAndARetryRepeatsNoParagraph) {
    fullRun({0}, 0, 0);
    const std::string essay = editor.getPlainText();
    const WizardMemory before = memory;
    const int undoSteps = editor.undoSteps();

    WizardModel& m = start(WizardMode::Full);
    choose({0, 1});
    source.failures[piece("段落", "P2")] = 1;
    m.nextClicked();
    m.nextClicked();
    EXPECT_EQ(view.messages, (std::vector<std::string>{"<title>: 文件 (1) 被损坏"}));
    EXPECT_EQ(view.progress,
              (std::vector<std::string>{"begin 1", "0 已经处理：0%", "1 已经处理：100%", "end"}));
    EXPECT_FALSE(m.finished());
    EXPECT_EQ(m.action(), WizardModel::Action::Finish);
    EXPECT_EQ(editor.getPlainText(), essay);
    EXPECT_EQ(editor.undoSteps(), undoSteps);
    EXPECT_EQ(memory.middleText, before.middleText);
    EXPECT_EQ(memory.middleTitles, before.middleTitles);
    EXPECT_EQ(memory.openingText, before.openingText);

    m.nextClicked();
    ASSERT_TRUE(m.finished());
    EXPECT_EQ(editor.getPlainText(), "o1\r\n\r\np1a\r\np1b\r\n\r\np2\r\n\r\n\r\nc1\r\n\r\n");
    EXPECT_EQ(memory.middleTitles, (LineList{"P1", "P2"}));
}

TEST_F(WizardModelTest, paragraphMissingFromTheLibraryIsReportedNotSkipped) {
    entries.erase(entries.begin() + 2); // P2's text
    WizardModel& m = start(WizardMode::MiddleOnly);
    m.availableClicked(1);
    EXPECT_EQ(view.messages, (std::vector<std::string>{"<title>: 没有找到文件"}));
    m.availableDoubleClicked();
    m.confirmMiddleClicked();
    EXPECT_FALSE(m.finished());
    EXPECT_EQ(editor.getPlainText(), "old");
    EXPECT_EQ(view.progress.back(), "end");
}

TEST_F(WizardModelTest, shownCacheIsSetOnlyAfterALoadSucceeded) {
    source.failures[piece("段落", "P1")] = 1;
    WizardModel& m = start(WizardMode::Full);
    EXPECT_EQ(view.messages.size(), 1U);
    EXPECT_EQ(view.pane(Pane::Preview), "");
    m.availableClicked(0);
    EXPECT_EQ(view.pane(Pane::Preview), "p1a\r\np1b\r\n");
}

TEST_F(WizardModelTest, missingIndexLeavesTheListsEmptyAndTheWizardUsable) {
    entries.erase(entries.begin());
    WizardModel& m = start(WizardMode::Full);
    EXPECT_EQ(view.messages, (std::vector<std::string>{"<title>: 没有找到文件"}));
    EXPECT_TRUE(m.rows(List::Available).empty());
    m.addClicked();
    m.availableDoubleClicked();
    EXPECT_TRUE(m.rows(List::Chosen).empty());
    m.nextClicked();
    EXPECT_TRUE(m.rows(List::Openings).empty());
    m.nextClicked();
    EXPECT_TRUE(m.finished());
    EXPECT_EQ(editor.getPlainText(), "\r\n\r\n\r\n");
}

TEST_F(WizardModelTest, emptyOpeningListStillCompletesAndRemembersTwoTitles) {
    WizardModel& m = start(WizardMode::Full, "老师");
    EXPECT_EQ(m.rows(List::Available), (std::vector<std::string>{"T1"}));
    choose({0});
    m.nextClicked();
    EXPECT_TRUE(m.rows(List::Openings).empty());
    EXPECT_EQ(m.selectedRow(List::Openings), -1);
    view.pane(Pane::Closing) = "my own end";
    m.nextClicked();
    ASSERT_TRUE(m.finished());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(editor.getPlainText(), "\r\nt1\r\n\r\n\r\nmy own end\r\n\r\n");
    EXPECT_EQ(memory.openingClosingTitles, (LineList{"", ""}));
    EXPECT_EQ(memory.openingClosingTitles.count(), 2);
}

TEST_F(WizardModelTest, essayIsOneUndoStepAndNoFileIsLeft) {
    fullRun({0, 1}, 0, 0);
    EXPECT_EQ(editor.undoSteps(), 1);
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(editor.getPlainText(), "old");
    EXPECT_TRUE(std::filesystem::is_empty(WorkFolder::path()));
}

TEST_F(WizardModelTest, aTitledEssayStartsWithItsTitleCentredInOneUndoStep) {
    openLibrary();
    WizardRequest request =
        WizardRequest::forSelection(WizardMode::Full, gbk("记叙文"), gbk("记人"), gbk("家庭"));
    request.title = gbk("家庭");
    model = std::make_unique<WizardModel>(request, source, view, memory, editor);
    model->create();
    model->show();
    choose({3});
    model->nextClicked();
    model->nextClicked();
    ASSERT_TRUE(model->finished());
    EXPECT_EQ(editor.getPlainText(), gbk("家庭") + "\r\n\r\no1\r\n\r\np4\r\n\r\n\r\nc1\r\n\r\n");
    EXPECT_EQ(editor.paragraphFormatOfLine(0).alignment, Alignment::Center);
    EXPECT_EQ(editor.paragraphFormatOfLine(2).alignment, Alignment::Left);
    EXPECT_EQ(editor.undoSteps(), 1);
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(editor.getPlainText(), "old");
}

TEST(WizardRequest, titleIsTheCategoryOrForTheOtherOneTheTheme) {
    EXPECT_EQ(WizardRequest::titleFor(gbk("记人"), gbk("家庭")), gbk("家庭"));
    EXPECT_EQ(WizardRequest::titleFor(gbk("状物"), gbk("其它")), gbk("状物"));
    EXPECT_TRUE(
        WizardRequest::forSelection(WizardMode::Full, gbk("记叙文"), gbk("记人"), gbk("家庭")).title.empty());
}

TEST_F(WizardModelTest, completedWizardIgnoresFurtherClicks) {
    fullRun({0}, 0, 0);
    editor.setPlainText("changed");
    model->nextClicked();
    model->confirmMiddleClicked();
    model->confirmEndsClicked();
    EXPECT_EQ(editor.getPlainText(), "changed");
}

TEST(WizardProgressPercent, truncatesAndIsZeroWithoutARange) {
    EXPECT_EQ(WizardModel::progressPercent(0, 0), 0);
    EXPECT_EQ(WizardModel::progressPercent(1, 3), 33);
    EXPECT_EQ(WizardModel::progressPercent(2, 3), 66);
    EXPECT_EQ(WizardModel::progressPercent(49, 49), 100);
    EXPECT_EQ(WizardModel::progressPercent(30000000, 30000000), 100);
}

} // namespace
} // namespace pelora
