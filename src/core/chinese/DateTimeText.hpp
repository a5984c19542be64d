// The current date or time written in six forms for insertion into a
// composition: with Arabic digits and Chinese unit words (18点18分,
// 2002年6月18日), in Chinese numerals (十八点十八分十八秒, 二○○二年六月十八日)
// and plain (18:18:18, 2002-6-18). All texts are GBK.
//
// Every form is built from six fields cut out of a date text and a time
// text as written by the date and time formats, keeping their digits as
// written (leading zeros included). The program writes the date as
// year-month-day with "-" and no leading zeros, the time as 24-hour
// H:MM:SS.
#pragma once

#include <string>
#include <string_view>

namespace pelora {

enum class DateTimeForm { CNTime, CNDate, CNTime2, CNDate2, ENTime, ENDate };

class DateTimeText {
public:
    struct Fields {
        std::string year, month, day, hour, minute, second;
    };

    // Cuts the date text at its first and next "-" (or, without any "-", at
    // "/") into year, month and day in the order written, and the time text
    // at its first and next ":" into hour, minute and second; the last field
    // takes the whole rest. A time designator written before the hour (the
    // hour field up to and including its first space, as in "下午 6") is
    // dropped. Without a separator the fields stay empty.
    static Fields split(std::string_view dateText, std::string_view timeText);

    // The text of `form` for the given fields. Empty when the year or the
    // hour field is empty. The numeral forms throw DateTimeError when a
    // field they need cannot be read as a number.
    static std::string text(DateTimeForm form, const Fields& fields);
    static std::string text(DateTimeForm form, std::string_view dateText, std::string_view timeText);

    // The text of `form` for the current local date and time.
    static std::string text(DateTimeForm form);

    // The current local date and time as the program writes them: the date
    // as "2002-6-18", the time as "18:18:18" (hour without a leading zero:
    // "9:05:07"), both of one moment.
    struct Texts {
        std::string date, time;
    };
    static Texts currentTexts();
};

} // namespace pelora
