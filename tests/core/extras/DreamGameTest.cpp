#include "core/extras/DreamGame.hpp"

#include <gtest/gtest.h>

#include <map>

#include "TestSupport.hpp"
#include "core/base/LineList.hpp"

namespace pelora {
namespace {

using F = DreamField;
using test::gbk;

const DreamTexts& texts() {
    return dreamTexts();
}

// Gives every field of `fields` a text of its own.
void fill(DreamGame& game, std::initializer_list<F> fields) {
    for (F f : fields) {
        game.setText(f, std::string("v").append(std::to_string(static_cast<int>(f))));
    }
}

// Presses through the introduction and the name page to step `step`
// (0: the name page), every field before that step filled.
void reach(DreamGame& game, int step) {
    game.press();
    if (step == 0) {
        return;
    }
    fill(game, {F::Yourname, F::Dream});
    game.press();
    const std::initializer_list<F> steps[] = {{F::One, F::Two},
                                              {F::Three, F::Seven},
                                              {F::Four, F::Five, F::Six},
                                              {F::Eight, F::Nine, F::Ten, F::Eleven}};
    for (int s = 1; s < step; ++s) {
        fill(game, steps[s - 1]);
        game.press();
    }
    ASSERT_EQ(game.step(), step);
}

enum class Message {
    None,
    MissingName,
    MissingWish,
    MissingNumbers,
    Instruction2,
    Instruction3,
    Instruction4
};

std::string messageText(Message m) {
    switch (m) {
    case Message::None:
        return {};
    case Message::MissingName:
        return texts().missingName;
    case Message::MissingWish:
        return texts().missingWish;
    case Message::MissingNumbers:
        return texts().missingNumbers;
    case Message::Instruction2:
        return texts().instructions[1];
    case Message::Instruction3:
        return texts().instructions[2];
    case Message::Instruction4:
        return texts().instructions[3];
    }
    return {};
}

struct PressCase {
    const char* name;
    int step; // 0: the name and wish page
    std::map<F, std::string> typed;
    Message message;
    std::optional<F> focus;
    DreamPage page;
    int stepAfter;
};

class DreamGamePress : public ::testing::TestWithParam<PressCase> {};

TEST_P(DreamGamePress, givesTheMessageAndFocusOfItsStep) {
    const PressCase& c = GetParam();
    DreamGame game;
    reach(game, c.step);
    for (const auto& [field, text] : c.typed) {
        game.setText(field, text);
    }
    const DreamPress press = game.press();
    EXPECT_EQ(press.message, messageText(c.message));
    EXPECT_EQ(press.focus, c.focus);
    EXPECT_EQ(press.page, c.page);
    EXPECT_EQ(game.page(), c.page);
    EXPECT_EQ(game.step(), c.stepAfter);
    EXPECT_FALSE(press.fieldsEmptied);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DreamGamePress,
    ::testing::Values(
        // The name is asked for first, even when the wish is empty too.
        PressCase{"emptyNameAndWish", 0, {}, Message::MissingName, F::Yourname, DreamPage::Infomation, 1},
        PressCase{"wishWithoutName",
                  0,
                  {{F::Dream, "x"}},
                  Message::MissingName,
                  F::Yourname,
                  DreamPage::Infomation,
                  1},
        PressCase{"nameWithoutWish",
                  0,
                  {{F::Yourname, "x"}},
                  Message::MissingWish,
                  F::Dream,
                  DreamPage::Infomation,
                  1},
        // Spaces count as a name.
        PressCase{"nameOfSpacesIsAccepted",
                  0,
                  {{F::Yourname, "   "}, {F::Dream, "x"}},
                  Message::None,
                  F::One,
                  DreamPage::TypePage,
                  1},
        PressCase{"stepOneEmpty", 1, {}, Message::MissingNumbers, F::One, DreamPage::TypePage, 1},
        PressCase{
            "stepOneWithoutTwo", 1, {{F::One, "7"}}, Message::MissingNumbers, F::Two, DreamPage::TypePage, 1},
        PressCase{
            "stepOneWithoutOne", 1, {{F::Two, "7"}}, Message::MissingNumbers, F::One, DreamPage::TypePage, 1},
        // The numbers need not be digits.
        PressCase{"stepOneDone",
                  1,
                  {{F::One, "seven"}, {F::Two, " "}},
                  Message::None,
                  F::Three,
                  DreamPage::TypePage,
                  2},
        PressCase{"stepTwoWithoutSeven",
                  2,
                  {{F::Three, "a"}},
                  Message::Instruction2,
                  F::Seven,
                  DreamPage::TypePage,
                  2},
        PressCase{"stepTwoWithoutThree",
                  2,
                  {{F::Seven, "a"}},
                  Message::Instruction2,
                  F::Three,
                  DreamPage::TypePage,
                  2},
        PressCase{"stepTwoDone",
                  2,
                  {{F::Three, "a"}, {F::Seven, "b"}},
                  Message::None,
                  F::Four,
                  DreamPage::TypePage,
                  3},
        PressCase{"stepThreeWithoutFive",
                  3,
                  {{F::Four, "a"}, {F::Six, "c"}},
                  Message::Instruction3,
                  F::Five,
                  DreamPage::TypePage,
                  3},
        PressCase{"stepThreeWithoutFourAndFive",
                  3,
                  {{F::Six, "c"}},
                  Message::Instruction3,
                  F::Four,
                  DreamPage::TypePage,
                  3},
        PressCase{"stepThreeDone",
                  3,
                  {{F::Four, "a"}, {F::Five, "b"}, {F::Six, "c"}},
                  Message::None,
                  F::Eight,
                  DreamPage::TypePage,
                  4},
        PressCase{"stepFourWithoutTen",
                  4,
                  {{F::Eight, "a"}, {F::Nine, "b"}, {F::Eleven, "d"}},
                  Message::Instruction4,
                  F::Ten,
                  DreamPage::TypePage,
                  4},
        PressCase{"stepFourEmpty", 4, {}, Message::Instruction4, F::Eight, DreamPage::TypePage, 4},
        // The result: the step goes back to 1.
        PressCase{"stepFourDone",
                  4,
                  {{F::Eight, "a"}, {F::Nine, "b"}, {F::Ten, "c"}, {F::Eleven, "d"}},
                  Message::None,
                  std::nullopt,
                  DreamPage::Finish,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DreamGame, buttonAndInstructionFollowTheStates) {
    DreamGame game;
    EXPECT_EQ(game.state(), DreamGame::Introduction);
    EXPECT_EQ(game.startButton().caption, texts().startButton.caption);
    EXPECT_EQ(game.press().focus, F::Yourname);
    EXPECT_EQ(game.state(), DreamGame::NameAndWish);
    EXPECT_EQ(game.startButton().caption, texts().nextButton.caption);
    EXPECT_EQ(game.startButton().hint, texts().nextButton.hint);
    reach(game, 4);
    EXPECT_EQ(game.instruction(), texts().instructions[3]);
    fill(game, {F::Eight, F::Nine, F::Ten, F::Eleven});
    game.press();
    EXPECT_EQ(game.state(), DreamGame::Result);
    EXPECT_EQ(game.startButton().caption, texts().againButton.caption);
}

TEST(DreamGame, sameTextInThreeAndSevenStandsInLinesTwoThreeSevenAndEight) {
    DreamGame game;
    reach(game, 2);
    game.setText(F::Three, gbk("王老师"));
    game.setText(F::Seven, gbk("王老师"));
    game.press();
    fill(game, {F::Four, F::Five, F::Six});
    game.press();
    fill(game, {F::Eight, F::Nine, F::Ten, F::Eleven});
    game.press();
    const LineList lines = LineList::fromText(game.result());
    std::vector<int> holding;
    for (int i = 0; i < lines.count(); ++i) {
        if (lines[i].find(gbk("王老师")) != std::string::npos) {
            holding.push_back(i + 1);
        }
    }
    // Line 1 is the name, line 2 empty; the result's lines 2, 3, 7 and 8
    // are text lines 3, 4, 8 and 9.
    EXPECT_EQ(holding, (std::vector<int>{3, 4, 8, 9}));
}

TEST(DreamGame, resultWeavesTheAnswersAsTypedIntoThePhrases) {
    std::array<std::string, kDreamFieldCount> fields;
    const char* typed[] = {"小明",           "当科学家", "3",     "8",    "王老师",
                           "表哥",           "<b>我",    "外婆",  "小林", "小星星",
                           "让我们荡起双桨", "  ",       "茉莉花"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = gbk(typed[i]);
    }
    EXPECT_EQ(DreamGame::buildResult(fields),
              gbk("小明，这是写给你的一个小故事：\r\n\r\n"
                  "王老师是你学习的好榜样。\r\n"
                  "小林身上也有许多值得你学习的地方。\r\n"
                  "表哥愿意陪你一起想办法、解决难题。\r\n"
                  "<b>我会认真听你说说心里话。\r\n"
                  "外婆会为你的每一点进步感到高兴。\r\n"
                  "小星星这首歌，最适合送给王老师。\r\n"
                  "让我们荡起双桨这首歌，最适合送给小林。\r\n"
                  "  这首歌，适合在你努力学习的时候轻轻哼唱。\r\n"
                  "茉莉花这首歌，留到你的心愿“当科学家”实现的那一天，唱给大家听。\r\n\r\n"
                  "“美梦成真”是一个让你开心一下的小游戏，故事是用你填写的内容拼出来的。\r\n"
                  "你输入的名字和内容不会被保存，关上窗口就全部清除了。\r\n"
                  "心愿不会自己实现：只要一点一滴地努力，你的梦想就会离你越来越近！"));
}

TEST(DreamGame, withoutAWishTheLastSongLineReadsWithoutIt) {
    std::array<std::string, kDreamFieldCount> fields;
    fields[static_cast<std::size_t>(F::Eleven)] = gbk("茉莉花");
    const std::string result = DreamGame::buildResult(fields);
    EXPECT_NE(result.find(gbk("茉莉花这首歌，留到你的心愿实现的那一天，唱给大家听。\r\n")),
              std::string::npos);
    EXPECT_EQ(result.find(gbk("“")), result.find(gbk("“美梦成真”")));
}

TEST(DreamGame, restartEmptiesEveryFieldAndStartsAgainAtStepOne) {
    DreamGame game;
    reach(game, 4);
    fill(game, {F::Eight, F::Nine, F::Ten, F::Eleven});
    game.press();
    ASSERT_EQ(game.page(), DreamPage::Finish);
    const DreamPress restart = game.press();
    EXPECT_TRUE(restart.fieldsEmptied);
    EXPECT_EQ(restart.page, DreamPage::Default);
    EXPECT_EQ(restart.focus, std::nullopt);
    EXPECT_EQ(game.state(), DreamGame::Introduction);
    EXPECT_EQ(game.startButton().caption, texts().restartButton.caption);
    EXPECT_EQ(game.startButton().hint, texts().restartButton.hint);
    for (int f = 0; f < kDreamFieldCount; ++f) {
        EXPECT_EQ(game.text(static_cast<F>(f)), "") << f;
    }
    game.press();
    fill(game, {F::Yourname, F::Dream});
    game.press();
    EXPECT_EQ(game.step(), 1);
    EXPECT_EQ(game.instruction(), texts().instructions[0]);
    EXPECT_EQ(game.press().message, texts().missingNumbers);
}

TEST(DreamGame, introductionIsSixParagraphsJoinedByAnEmptyLine) {
    const LineList lines = LineList::fromText(DreamGame::introduction());
    ASSERT_EQ(lines.count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(lines[i].empty(), i % 2 == 1) << i;
    }
    EXPECT_EQ(DreamGame::helpText(), texts().helpParagraphs[0] + "\r\n" + texts().helpParagraphs[1] + "\r\n" +
                                         texts().helpParagraphs[2]);
}

TEST(DreamTexts, everyTextIsGbkAndTheHintsOfThreeAndSevenAskForAnAdmiredPerson) {
    const DreamTexts& t = texts();
    EXPECT_EQ(t.fieldHints[2], gbk("在这里输入一位您敬佩的人的名字"));
    EXPECT_EQ(t.fieldHints[6], gbk("在这里输入一位您敬佩的人的名字"));
    EXPECT_EQ(t.fieldHints[0], gbk("在这里输入您最喜欢的数字"));
    EXPECT_EQ(t.fieldHints[3], gbk("在这里输入亲戚或朋友的名字"));
    EXPECT_EQ(t.fieldHints[10], gbk("在这里输入您最喜欢的四首歌的名字"));
    EXPECT_EQ(t.fieldLabels[10], gbk("十一、"));
    EXPECT_EQ(t.pupilCaption, gbk("我是："));
    EXPECT_EQ(t.pupilKinds, (std::array<std::string, 2>{gbk("小学生"), gbk("中学生")}));
    for (const std::string& p : t.phrases) {
        EXPECT_FALSE(p.empty());
    }
}

} // namespace
} // namespace pelora
