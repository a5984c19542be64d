#include "core/chinese/DateTimeText.hpp"
#include "core/chinese/ChineseNumerals.hpp"
#include "core/chinese/DateTimeError.hpp"

#include "ChineseTestSupport.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace pelora {
namespace {

using test::gbk;

struct FormRow {
    const char* name;
    const char* date; // UTF-8, converted to GBK
    const char* time;
    DateTimeForm form;
    const char* expected; // UTF-8
};

class DateTimeTextTest : public testing::TestWithParam<FormRow> {};

TEST_P(DateTimeTextTest, WritesTheForm) {
    const FormRow& row = GetParam();
    EXPECT_EQ(gbkToUtf8Lossy(DateTimeText::text(row.form, gbk(row.date), gbk(row.time))), row.expected);
}

constexpr auto CNTime = DateTimeForm::CNTime;
constexpr auto CNDate = DateTimeForm::CNDate;
constexpr auto CNTime2 = DateTimeForm::CNTime2;
constexpr auto CNDate2 = DateTimeForm::CNDate2;
constexpr auto ENTime = DateTimeForm::ENTime;
constexpr auto ENDate = DateTimeForm::ENDate;

INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimeTextTest,
    testing::Values(
        FormRow{"CNTime", "2002-6-18", "18:18:18", CNTime, "18点18分"},
        FormRow{"CNDate", "2002-6-18", "18:18:18", CNDate, "2002年6月18日"},
        FormRow{"CNTime2", "2002-6-18", "18:18:18", CNTime2, "十八点十八分十八秒"},
        FormRow{"CNDate2", "2002-6-18", "18:18:18", CNDate2, "二○○二年六月十八日"},
        FormRow{"ENTime", "2002-6-18", "18:18:18", ENTime, "18:18:18"},
        FormRow{"ENDate", "2002-6-18", "18:18:18", ENDate, "2002-6-18"},

        FormRow{"LeadingZerosKeptInCNDate", "2002-06-08", "9:05:07", CNDate, "2002年06月08日"},
        FormRow{"LeadingZerosKeptInENDate", "2002-06-08", "9:05:07", ENDate, "2002-06-08"},
        FormRow{"LeadingZerosDroppedInCNDate2", "2002-06-08", "9:05:07", CNDate2, "二○○二年六月八日"},
        FormRow{"TimeWithZerosCNTime", "2002-6-8", "09:05:07", CNTime, "09点05分"},
        FormRow{"TimeWithZerosENTime", "2002-6-8", "09:05:07", ENTime, "09:05:07"},
        FormRow{"TimeWithZerosCNTime2", "2002-6-8", "09:05:07", CNTime2, "九点五分七秒"},
        FormRow{"MidnightCNTime", "2002-6-8", "0:00:00", CNTime, "0点00分"},
        FormRow{"MidnightCNTime2", "2002-6-8", "0:00:00", CNTime2, "○点○分○秒"},
        FormRow{"FullHourCNTime2", "2002-6-8", "18:00:00", CNTime2, "十八点○分○秒"},
        FormRow{"TenTwentyThirty", "2002-10-30", "20:10:59", CNTime2, "二十点十分五十九秒"},
        FormRow{"DayThirty", "2002-10-30", "20:10:59", CNDate2, "二○○二年十月三十日"},
        FormRow{"YearWithZeros", "2010-1-1", "1:01:01", CNDate2, "二○一○年一月一日"},
        FormRow{"TwoDigitYear", "02-6-18", "18:18:18", CNDate2, "二○○二年六月十八日"},
        FormRow{"TwoDigitYear99", "99-6-18", "18:18:18", CNDate2, "二○九九年六月十八日"},
        FormRow{"LongYearUsesFirstFour", "20021-6-18", "18:18:18", CNDate2, "二○○二年六月十八日"},
        // The fields are taken in the order written, never reordered.
        FormRow{"SlashDateNotReordered", "6/18/2002", "18:18:18", CNDate, "6年18月2002日"},
        FormRow{"SlashDateENDate", "6/18/2002", "18:18:18", ENDate, "6-18-2002"},
        FormRow{"DashWinsOverSlash", "2002-6/18-1", "18:18:18", CNDate, "2002年6/18月1日"},
        // A designator before the hour is dropped, the hour kept as written.
        FormRow{"DesignatorBeforeHour", "2002-6-18", "下午 6:18:18", CNTime, "6点18分"},
        FormRow{"DesignatorBeforeHourCNTime2", "2002-6-18", "下午 6:18:18", CNTime2, "六点十八分十八秒"},
        FormRow{"DesignatorAfterSecondsIsKeptInENTime", "2002-6-18", "6:18:18 PM", ENTime, "6:18:18 PM"},
        FormRow{"DateWithoutSeparatorCNDate", "20020618", "18:18:18", CNDate, ""},
        FormRow{"DateWithoutSeparatorTimeForm", "20020618", "18:18:18", CNTime, ""},
        FormRow{"TimeWithoutColonDateForm", "2002-6-18", "181818", ENDate, ""},
        FormRow{"TimeWithoutColonNumeralForm", "2002-6-18", "181818", CNDate2, ""},
        // Only one separator: the middle field is empty, the last takes the rest.
        FormRow{"OneDash", "2002-6", "18:18:18", ENDate, "2002--6"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadField {
    const char* name;
    const char* date;
    const char* time;
    DateTimeForm form;
    const char* field; // UTF-8, as named in the error
};

class DateTimeErrorTest : public testing::TestWithParam<BadField> {};

TEST_P(DateTimeErrorTest, NumeralFormRefusesTheField) {
    const BadField& row = GetParam();
    try {
        DateTimeText::text(row.form, gbk(row.date), gbk(row.time));
        FAIL() << "no error";
    } catch (const DateTimeError& e) {
        EXPECT_EQ(gbkToUtf8Lossy(e.field()), row.field);
        EXPECT_NE(std::string(e.what()).find(row.field), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unreadable, DateTimeErrorTest,
    testing::Values(BadField{"DesignatorAfterSeconds", "2002-6-18", "6:18:18 PM", CNTime2, "18 PM"},
                    BadField{"ChineseDesignatorAfterSeconds", "2002-6-18", "6:18:18 下午", CNTime2,
                             "18 下午"},
                    BadField{"OneDigitYear", "6/18/2002", "18:18:18", CNDate2, "6"},
                    BadField{"ThreeDigitYear", "200-6-18", "18:18:18", CNDate2, "200"},
                    BadField{"LetterInYear", "20x2-6-18", "18:18:18", CNDate2, "20x2"},
                    BadField{"MonthPastSixty", "2002-61-18", "18:18:18", CNDate2, "61"},
                    BadField{"DayPastSixtyFromSlashDate", "2002/6/2002", "18:18:18", CNDate2, "2002"},
                    BadField{"EmptyMinute", "2002-6-18", "18::18", CNTime2, ""},
                    // With one colon the minute is empty and the second takes the rest.
                    BadField{"OneColon", "2002-6-18", "18:18", CNTime2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTextTest, TheOtherFormsIgnoreAnUnreadableField) {
    EXPECT_EQ(gbkToUtf8Lossy(DateTimeText::text(CNTime, "2002-6-18", "6:18:18 PM")), "6点18分");
    EXPECT_EQ(gbkToUtf8Lossy(DateTimeText::text(CNDate, "6/18/2002", "18:18:18")), "6年18月2002日");
}

TEST(DateTimeTextTest, SplitsTheFieldsAsWritten) {
    const DateTimeText::Fields f = DateTimeText::split("2002-06-08", gbk("上午 09:05:07"));
    EXPECT_EQ(f.year, "2002");
    EXPECT_EQ(f.month, "06");
    EXPECT_EQ(f.day, "08");
    EXPECT_EQ(f.hour, "09");
    EXPECT_EQ(f.minute, "05");
    EXPECT_EQ(f.second, "07");
}

struct NumeralRow {
    int n;
    const char* text;
};

class ChineseNumeralsTest : public testing::TestWithParam<NumeralRow> {};

TEST_P(ChineseNumeralsTest, WritesTheNumber) {
    EXPECT_EQ(gbkToUtf8Lossy(ChineseNumerals::at(GetParam().n)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numerals, ChineseNumeralsTest,
                         testing::Values(NumeralRow{0, "○"}, NumeralRow{1, "一"}, NumeralRow{9, "九"},
                                         NumeralRow{10, "十"}, NumeralRow{11, "十一"}, NumeralRow{19, "十九"},
                                         NumeralRow{20, "二十"}, NumeralRow{21, "二十一"},
                                         NumeralRow{35, "三十五"}, NumeralRow{50, "五十"},
                                         NumeralRow{59, "五十九"}, NumeralRow{60, "六十"}),
                         [](const auto& info) { return std::to_string(info.param.n); });

TEST(ChineseNumeralsTest, ZeroIsTheCircleSymbolNotTheCharacter) {
    EXPECT_EQ(test::hex(ChineseNumerals::at(0)), "A1 F0");
}

// The program's own formats: year-month-day without leading zeros, 24-hour
// H:MM:SS.
TEST(DateTimeTextTest, CurrentTextsUseTheProgramsFormats) {
    const DateTimeText::Texts now = DateTimeText::currentTexts();
    EXPECT_TRUE(std::regex_match(now.date, std::regex(R"(\d{4}-[1-9]\d?-[1-9]\d?)"))) << now.date;
    EXPECT_TRUE(std::regex_match(now.time, std::regex(R"((1?\d|2[0-3]):[0-5]\d:[0-5]\d)"))) << now.time;
    for (DateTimeForm form : {CNTime, CNDate, CNTime2, CNDate2, ENTime, ENDate}) {
        EXPECT_FALSE(DateTimeText::text(form).empty());
    }
}

} // namespace
} // namespace pelora
