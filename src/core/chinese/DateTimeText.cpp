#include "core/chinese/DateTimeText.hpp"

#include "core/chinese/ChineseNumerals.hpp"
#include "core/chinese/DateTimeError.hpp"

#include <cstdio>
#include <ctime>

namespace pelora {
namespace {

// GBK unit words.
constexpr std::string_view kHourWord = "\xB5\xE3";   // 点
constexpr std::string_view kMinuteWord = "\xB7\xD6"; // 分
constexpr std::string_view kSecondWord = "\xC3\xEB"; // 秒
constexpr std::string_view kYearWord = "\xC4\xEA";   // 年
constexpr std::string_view kMonthWord = "\xD4\xC2";  // 月
constexpr std::string_view kDayWord = "\xC8\xD5";    // 日

// Cuts `text` at the first `sep` and then at the next one. Without a second
// separator the middle part is empty and the last takes the rest.
void cutThree(std::string_view text, char sep, std::string& first, std::string& second, std::string& third) {
    const std::size_t a = text.find(sep);
    first = text.substr(0, a);
    const std::string_view rest = text.substr(a + 1);
    const std::size_t b = rest.find(sep);
    if (b == std::string_view::npos) {
        second.clear();
        third = rest;
    } else {
        second = rest.substr(0, b);
        third = rest.substr(b + 1);
    }
}

// A field read as a number for a numeral: decimal digits only, 0 to 60.
// `written` is the field as the format wrote it, for the message.
std::string_view numeralOf(std::string_view field, std::string_view written) {
    if (field.empty()) {
        throw DateTimeError(written);
    }
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            throw DateTimeError(written);
        }
        value = value * 10 + (c - '0');
        if (value >= ChineseNumerals::kCount) {
            throw DateTimeError(written);
        }
    }
    return ChineseNumerals::at(value);
}

std::string_view withoutLeadingZero(std::string_view field) {
    return field.starts_with('0') ? field.substr(1) : field;
}

std::string cnDate2(const DateTimeText::Fields& f) {
    std::string year = f.year.size() == 2 ? "20" + f.year : f.year;
    if (year.size() < 4) {
        throw DateTimeError(f.year);
    }
    std::string out;
    for (std::size_t i = 0; i < 4; ++i) {
        if (year[i] < '0' || year[i] > '9') {
            throw DateTimeError(f.year);
        }
        out += ChineseNumerals::at(year[i] - '0');
    }
    out += kYearWord;
    out += numeralOf(withoutLeadingZero(f.month), f.month);
    out += kMonthWord;
    out += numeralOf(withoutLeadingZero(f.day), f.day);
    out += kDayWord;
    return out;
}

std::string_view timeField(std::string_view field) {
    return field.size() == 2 && field.front() == '0' ? field.substr(1) : field;
}

std::string cnTime2(const DateTimeText::Fields& f) {
    std::string out;
    out += numeralOf(timeField(f.hour), f.hour);
    out += kHourWord;
    out += numeralOf(timeField(f.minute), f.minute);
    out += kMinuteWord;
    out += numeralOf(timeField(f.second), f.second);
    out += kSecondWord;
    return out;
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string dateTextOf(const std::tm& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d-%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

std::string timeTextOf(const std::tm& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

DateTimeText::Fields DateTimeText::split(std::string_view dateText, std::string_view timeText) {
    Fields f;
    if (dateText.find('-') != std::string_view::npos) {
        cutThree(dateText, '-', f.year, f.month, f.day);
    } else if (dateText.find('/') != std::string_view::npos) {
        cutThree(dateText, '/', f.year, f.month, f.day);
    }
    if (timeText.find(':') != std::string_view::npos) {
        cutThree(timeText, ':', f.hour, f.minute, f.second);
        const std::size_t space = f.hour.find(' ');
        if (space != std::string::npos) {
            f.hour.erase(0, space + 1);
        }
    }
    return f;
}

std::string DateTimeText::text(DateTimeForm form, const Fields& f) {
    if (f.year.empty() || f.hour.empty()) {
        return {};
    }
    switch (form) {
    case DateTimeForm::CNTime:
        return f.hour + std::string(kHourWord) + f.minute + std::string(kMinuteWord);
    case DateTimeForm::CNDate:
        return f.year + std::string(kYearWord) + f.month + std::string(kMonthWord) + f.day +
               std::string(kDayWord);
    case DateTimeForm::CNTime2:
        return cnTime2(f);
    case DateTimeForm::CNDate2:
        return cnDate2(f);
    case DateTimeForm::ENTime:
        return f.hour + ":" + f.minute + ":" + f.second;
    case DateTimeForm::ENDate:
        return f.year + "-" + f.month + "-" + f.day;
    }
    return {};
}

std::string DateTimeText::text(DateTimeForm form, std::string_view dateText, std::string_view timeText) {
    return text(form, split(dateText, timeText));
}

std::string DateTimeText::text(DateTimeForm form) {
    const Texts now = currentTexts();
    return text(form, now.date, now.time);
}

DateTimeText::Texts DateTimeText::currentTexts() {
    const std::tm now = localNow();
    return {dateTextOf(now), timeTextOf(now)};
}

} // namespace pelora
