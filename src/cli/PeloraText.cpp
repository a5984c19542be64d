// pelora-text: the Chinese text utilities on the command line.
//
//   pelora-text gb2big5 [FILE] [-o OUT]
//   pelora-text big52gb [FILE] [-o OUT]
//   pelora-text s2t [FILE] [-o OUT]
//   pelora-text t2s [FILE] [-o OUT]
//   pelora-text pinyin [--gbk] [--tones | --words] [TEXT...]
//   pelora-text initials [--gbk] [TEXT...]
//   pelora-text datetime FORM [--date TEXT] [--time TEXT]
//
// The converters take and give bytes; every other command writes UTF-8 text
// and a newline. One rule for every command: input that is not what the
// command reads (malformed UTF-8, a character GBK cannot hold, a date that
// does not exist) is refused with one line on standard error that names the
// line and the character (U+XXXX), exit status 1; nothing is dropped or
// copied raw. A wrong command line gives status 2. An output file is
// written beside its place and renamed there once complete, so a failed
// conversion leaves it as it was. The tool speaks Chinese, as the program
// and pelora-vyl do.
#include "core/base/Files.hpp"
#include "core/base/Process.hpp"
#include "core/base/System.hpp"
#include "core/chinese/DateTimeText.hpp"
#include "core/chinese/HzSpell.hpp"
#include "core/chinese/VyCode.hpp"
#include "core/phrases/PhraseConverter.hpp"
#include "core/phrases/PhraseReadings.hpp"
#include "core/text/Gbk.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pelora;

constexpr std::string_view kUsage =
    "用法：\n"
    "  pelora-text gb2big5 [FILE] [-o OUT]          GB2312 转 Big5，按字节读写\n"
    "  pelora-text big52gb [FILE] [-o OUT]          Big5 转 GB2312\n"
    "  pelora-text s2t [FILE] [-o OUT]              简体转繁体（按词语），UTF-8\n"
    "  pelora-text t2s [FILE] [-o OUT]              繁体转简体（按词语），UTF-8\n"
    "  pelora-text pinyin [--gbk] [--tones | --words] [TEXT...]\n"
    "                                               TEXT 或每一行输入的拼音\n"
    "  pelora-text initials [--gbk] [TEXT...]       TEXT 或每一行输入的拼音首字母\n"
    "  pelora-text datetime FORM [--date TEXT] [--time TEXT]\n"
    "  pelora-text --version\n"
    "\n"
    "FILE 和 OUT 默认为标准输入和标准输出。TEXT 和输入的行是 UTF-8，加 --gbk 时是\n"
    "GBK；开头的 UTF-8 BOM 会被去掉。FORM 为 cn-time、cn-date、cn-time2、cn-date2、\n"
    "en-time 或 en-date；--date 和 --time 给出要用的日期和时间（默认为现在），\n"
    "写法如 2002-6-18 和 18:18:18。\n"
    "\n"
    "gb2big5 读 GBK：GB2312 以外的 GBK 字符和没有 Big5 对应字的字符一样变成两个\n"
    "空格；GBK 以外的字符（GB18030 的四字节字符）不能转换，会报告它所在的行。\n"
    "\n"
    "pinyin 给每个字一个读音；加 --tones 时按词语读并标出声调（银行 yín háng，\n"
    "一定 yí dìng），加 --words 时按词语读、不标声调（yin hang）。s2t 和 t2s 用\n"
    "OpenCC 的词典逐词转换（头发 -> 頭髮）。\n"
    "\n"
    "输入有误时报告行号和字符（U+XXXX），退出状态为 1；命令行有误时为 2。\n";

class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Command-line words after the command, with "-o OUT" style options taken
// out. "--name=value" is accepted as well; "--" ends the options.
struct Arguments {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
};

Arguments parse(const std::vector<std::string>& args, std::initializer_list<std::string_view> valued,
                std::initializer_list<std::string_view> flags) {
    Arguments out;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            out.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        bool known = false;
        for (std::string_view v : valued) {
            if (name == v) {
                known = true;
                if (eq != std::string::npos) {
                    out.options.emplace_back(name, arg.substr(eq + 1));
                } else if (i + 1 < args.size()) {
                    out.options.emplace_back(name, args[++i]);
                } else {
                    throw UsageError("选项 " + name + " 需要一个值");
                }
            }
        }
        for (std::string_view f : flags) {
            if (arg == f) {
                known = true;
                out.flags.push_back(arg);
            }
        }
        if (!known) {
            throw UsageError("未知的选项 " + arg);
        }
    }
    return out;
}

std::optional<std::string> option(const Arguments& a, std::string_view name) {
    std::optional<std::string> value;
    for (const auto& [n, v] : a.options) {
        if (n == name) {
            value = v; // the last one counts
        }
    }
    return value;
}

bool hasFlag(const Arguments& a, std::string_view flag) {
    for (const std::string& f : a.flags) {
        if (f == flag) {
            return true;
        }
    }
    return false;
}

// Converts FILE (or standard input) to OUT (or standard output) a piece at
// a time, so that a long file needs neither its whole size in memory nor
// fresh memory for every piece. `check` refuses input the conversion cannot
// take, given the line its text starts on and whether it is the end.
struct Conversion {
    void (*whole)(std::string_view, std::string&);
    std::size_t (*piece)(std::string_view, std::string&);
    void (*check)(std::string_view, std::size_t, bool);
};

class Stream {
public:
    Stream(const std::optional<std::string>& path, bool output)
        : name_(path     ? *path
                : output ? "标准输出"
                         : "标准输入"),
          owned_(path && *path != "-") {
        if (!owned_) {
            file_ = output ? stdout : stdin;
            return;
        }
        if (!output) {
            // The core's check: a folder, a pipe or a device is refused
            // before it is read.
            if (!File::openRead(*path).valid()) {
                fail("不能打开", errno);
            }
            file_ = std::fopen(path->c_str(), "rb");
        } else {
            temporary_ = createFileBeside(*path);
            if (temporary_.empty()) {
                fail("不能写入", errno);
            }
            watch_.emplace(temporary_);
            file_ = std::fopen(temporary_.c_str(), "wb");
        }
        if (file_ == nullptr) {
            fail(output ? "不能写入" : "不能打开", errno);
        }
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (owned_ && file_ != nullptr) {
            std::fclose(file_);
        }
        if (!temporary_.empty()) {
            removeFile(temporary_);
        }
    }

    std::size_t read(char* data, std::size_t size) {
        const std::size_t got = std::fread(data, 1, size, file_);
        if (got < size && std::ferror(file_)) {
            fail("不能读取", errno);
        }
        return got;
    }

    void write(std::string_view data) {
        if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
            fail("不能写入", errno);
        }
    }

    // The output is complete: flushed, and an output file put in its place.
    void commit() {
        const bool failed = std::fflush(file_) != 0 || (owned_ && std::fclose(file_) != 0);
        if (owned_) {
            file_ = nullptr;
        }
        if (failed) {
            fail("不能写入", errno);
        }
        if (!temporary_.empty()) {
            setFileMode(temporary_, 0644);
            if (!renameFile(temporary_, name_)) {
                fail("不能写入", errno);
            }
            temporary_.clear();
        }
    }

private:
    [[noreturn]] void fail(const char* what, int code) const {
        const std::string reason = fileErrorReason(code);
        throw std::runtime_error(std::string(what) + " " + name_ + "：" +
                                 (reason.empty() ? std::string(std::strerror(code)) : reason));
    }

    std::string name_;
    bool owned_;
    std::FILE* file_ = nullptr;
    std::string temporary_;
    std::optional<TemporaryOnSignal> watch_;
};

// A code point as a message shows it: the character itself (when it shows
// as something) and its code.
std::string shownCharacter(char32_t cp, std::string_view utf8) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    if (isInvisibleCharacter(cp) || utf8.empty()) {
        return std::string(code);
    }
    return "“" + std::string(utf8) + "”(" + code + ")";
}

std::string byteText(unsigned char byte) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// "第 N 行" for the line of `offset` in `text`, counting from `firstLine`.
std::string lineOf(std::string_view text, std::size_t offset, std::size_t firstLine) {
    const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    return "第 " + std::to_string(firstLine + static_cast<std::size_t>(breaks)) + " 行";
}

// Refuses UTF-8 text with a malformed byte, naming where.
void requireUtf8(std::string_view text, std::size_t firstLine) {
    const std::size_t bad = firstInvalidUtf8(text);
    if (bad != std::string_view::npos) {
        throw std::runtime_error(lineOf(text, bad, firstLine) + "：不是有效的 UTF-8 文本（字节 " +
                                 byteText(static_cast<unsigned char>(text[bad])) + "）");
    }
}

// Refuses GB18030 text with a character that is no GBK character, naming
// where and which.
void requireGbk(std::string_view text, std::size_t firstLine, bool loneLeadAtEndAllowed) {
    const std::size_t bad = firstNonGbk(text);
    if (bad == std::string_view::npos || (loneLeadAtEndAllowed && bad + 1 == text.size())) {
        return;
    }
    const std::string_view four = text.substr(bad, 4);
    const auto utf8 = four.size() == 4 ? gbkToUtf8(four) : std::nullopt;
    char32_t cp = 0;
    if (utf8 && utf8CharacterAt(*utf8, 0, cp) == utf8->size()) {
        throw std::runtime_error(lineOf(text, bad, firstLine) + "：字符 " + shownCharacter(cp, *utf8) +
                                 " 不是 GBK 字符，不能转换");
    }
    throw std::runtime_error(lineOf(text, bad, firstLine) + "：不是有效的 GBK 文本（字节 " +
                             byteText(static_cast<unsigned char>(text[bad])) + "）");
}

bool sameFile(const std::optional<std::string>& in, const std::optional<std::string>& out) {
    std::error_code error;
    return in && out && *in != "-" && *out != "-" && std::filesystem::equivalent(*in, *out, error);
}

void convertFile(const std::optional<std::string>& inPath, const std::optional<std::string>& outPath,
                 Conversion conversion) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    Stream in(inPath, false);
    // Room for what a piece function keeps back: one byte of a split
    // character, or the few characters a phrase could still need.
    std::string buffer(kPiece + 256, '\0');
    std::string converted;
    if (sameFile(inPath, outPath)) {
        // Converting a file onto itself: read all of it before writing.
        std::string text;
        for (std::size_t got; (got = in.read(buffer.data(), kPiece)) != 0;) {
            text.append(buffer, 0, got);
        }
        conversion.check(text, 1, true);
        conversion.whole(text, converted);
        Stream out(outPath, true);
        out.write(converted);
        out.commit();
        return;
    }
    Stream out(outPath, true);
    std::size_t carried = 0;
    std::size_t line = 1;
    for (;;) {
        const std::size_t got = in.read(buffer.data() + carried, kPiece);
        const std::string_view piece(buffer.data(), carried + got);
        if (got == 0) {
            conversion.check(piece, line, true);
            conversion.whole(piece, converted);
            out.write(converted);
            break;
        }
        const std::size_t used = conversion.piece(piece, converted);
        conversion.check(piece.substr(0, used), line, false);
        line += static_cast<std::size_t>(
            std::count(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(used), '\n'));
        out.write(converted);
        carried = piece.size() - used;
        std::memmove(buffer.data(), piece.data() + used, carried);
    }
    out.commit();
}

void checkGbkInput(std::string_view text, std::size_t line, bool last) {
    // A lone lead byte that ends the input becomes two spaces, as every
    // unit without a counterpart does.
    requireGbk(text, line, last);
}

void checkUtf8Input(std::string_view text, std::size_t line, bool) {
    requireUtf8(text, line);
}

void checkNothing(std::string_view, std::size_t, bool) {}

// s2t and t2s: a piece keeps back the characters a phrase could still
// need; the last one is converted to its end.
template <const PhraseConverter& (*direction)()> Conversion phraseConversion() {
    return {[](std::string_view text, std::string& out) {
                out.clear();
                direction().convertUtf8Piece(text, out, true);
            },
            [](std::string_view text, std::string& out) {
                out.clear();
                return direction().convertUtf8Piece(text, out, false);
            },
            &checkUtf8Input};
}

int convert(const std::vector<std::string>& args, Conversion conversion) {
    const Arguments a = parse(args, {"-o", "--output"}, {});
    if (a.words.size() > 1) {
        throw UsageError("最多只能有一个输入文件");
    }
    std::optional<std::string> out = option(a, "-o");
    if (auto longForm = option(a, "--output")) {
        out = longForm;
    }
    const std::optional<std::string> in =
        a.words.empty() ? std::nullopt : std::optional<std::string>(a.words.front());
    convertFile(in, out, conversion);
    return 0;
}

// Why UTF-8 text was refused: malformed, or a character GBK cannot hold,
// which is named. The converters of the core would otherwise see
// GB18030's four-byte forms and give an empty text.
[[noreturn]] void refuseUtf8(std::string_view text, std::string_view what) {
    const std::size_t bad = firstInvalidUtf8(text);
    if (bad != std::string_view::npos) {
        throw std::runtime_error(std::string(what) + "：不是有效的 UTF-8 文本（字节 " +
                                 byteText(static_cast<unsigned char>(text[bad])) + "；GBK 文本请加 --gbk）");
    }
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t width = utf8CharacterAt(text, i, cp);
        const std::string_view one = text.substr(i, width);
        if (!utf8ToStrictGbk(one)) {
            throw std::runtime_error(std::string(what) + "：字符 " + shownCharacter(cp, one) +
                                     " 在 GBK 中没有");
        }
        i += width;
    }
    throw std::runtime_error(std::string(what) + "：不能转换为 GBK");
}

// The GBK bytes of a text given in UTF-8 (or already in GBK).
std::string toGbk(std::string_view text, bool isGbk, std::string_view what) {
    if (isGbk) {
        requireGbk(text, 1, false);
        return std::string(text);
    }
    // The conversion refuses malformed UTF-8 too; which of the two faults
    // it met is looked up only then.
    std::string gbk;
    if (!appendStrictGbk(gbk, text)) {
        refuseUtf8(text, what);
    }
    return gbk;
}

std::string readWithTones(std::string_view gbk) {
    return PhraseReadings::get().readGbk(gbk, PhraseReadings::Marks::Tones);
}

std::string readByPhrase(std::string_view gbk) {
    return PhraseReadings::get().readGbk(gbk, PhraseReadings::Marks::Plain);
}

// `byPhrase`: the command takes --tones and --words, which read by phrase.
int spell(const std::vector<std::string>& args, std::string (*operation)(std::string_view),
          bool byPhrase = false) {
    const Arguments a =
        byPhrase ? parse(args, {}, {"--gbk", "--tones", "--words"}) : parse(args, {}, {"--gbk"});
    const bool isGbk = hasFlag(a, "--gbk");
    if (hasFlag(a, "--tones")) {
        operation = &readWithTones;
    } else if (hasFlag(a, "--words")) {
        operation = &readByPhrase;
    }
    if (!a.words.empty()) {
        std::string text;
        for (std::size_t i = 0; i < a.words.size(); ++i) {
            text += (i == 0 ? "" : " ") + a.words[i];
        }
        std::cout << operation(toGbk(text, isGbk, "文字")) << '\n';
        return 0;
    }
    // Lines are read through a buffer of our own: a line is never longer
    // than kLongestLine, so input without line breaks (a device of zeros)
    // cannot take memory out of proportion.
    constexpr std::size_t kLongestLine = std::size_t{16} << 20;
    Stream in(std::nullopt, false);
    std::string pending;
    std::string chunk(std::size_t{1} << 16, '\0');
    std::string converted;
    std::string out;
    std::size_t number = 0;
    bool ended = false;
    bool first = true;
    auto spellLine = [&](std::string_view line) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A UTF-8 byte order mark at the start of the input is dropped.
        if (first && !isGbk && line.substr(0, 3) == "\xEF\xBB\xBF") {
            line.remove_prefix(3);
        }
        first = false;
        std::string_view gbk = line;
        if (!isGbk) {
            converted.clear();
            if (!appendStrictGbk(converted, line)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                std::fflush(stdout);
                refuseUtf8(line, "第 " + std::to_string(number) + " 行");
            }
            gbk = converted;
        } else {
            try {
                requireGbk(line, number, false);
            } catch (...) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                std::fflush(stdout);
                throw;
            }
        }
        out += operation(gbk);
        out += '\n';
        // A terminal sees each answer as its line is typed; a file or a
        // pipe gets them in larger writes.
        if (out.size() > (1u << 16) || isTerminal(0)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            out.clear();
        }
    };
    while (!ended) {
        const std::size_t got = in.read(chunk.data(), chunk.size());
        ended = got == 0;
        pending.append(chunk, 0, got);
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
            spellLine(std::string_view(pending).substr(start, nl - start));
        }
        pending.erase(0, start);
        if (pending.size() > kLongestLine) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            throw std::runtime_error("第 " + std::to_string(number + 1) +
                                     " 行太长（超过 16 MB），不像是文本");
        }
        if (ended && !pending.empty()) {
            spellLine(pending);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0) {
        throw std::runtime_error("不能写入标准输出");
    }
    return 0;
}

std::optional<DateTimeForm> formNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, DateTimeForm> kForms[] = {
        {"cn-time", DateTimeForm::CNTime},   {"cn-date", DateTimeForm::CNDate},
        {"cn-time2", DateTimeForm::CNTime2}, {"cn-date2", DateTimeForm::CNDate2},
        {"en-time", DateTimeForm::ENTime},   {"en-date", DateTimeForm::ENDate}};
    for (const auto& [n, form] : kForms) {
        if (n == name) {
            return form;
        }
    }
    return std::nullopt;
}

// Digits only, at most `most` of them, read as a number; -1 otherwise.
long digitsValue(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return -1;
    }
    return std::stol(std::string(text));
}

// Cuts `text` at each `separator` into exactly `count` parts.
bool cut(std::string_view text, char separator, std::size_t count, std::vector<std::string_view>& parts) {
    parts.clear();
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return parts.size() == count;
}

// A date that exists, written year-month-day with "-" or "/" (the fields in
// the order written, as the forms read them), the year of at most four
// digits. Every form would otherwise be built from whatever the text holds
// ("2002-6" gives 2002年月6日, 2026-2-30 a day that never was).
bool isRealDate(std::string_view text) {
    std::vector<std::string_view> parts;
    const char separator = text.find('-') != std::string_view::npos ? '-' : '/';
    if (!cut(text, separator, 3, parts)) {
        return false;
    }
    const long year = digitsValue(parts[0], 4);
    const long month = digitsValue(parts[1], 2);
    const long day = digitsValue(parts[2], 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A time of day written hour:minute or hour:minute:second, 24-hour, with a
// time designator before the hour allowed ("下午 6:18:18"), as the forms
// read it.
bool isRealTime(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space != std::string_view::npos && space < text.find(':')) {
        text.remove_prefix(space + 1);
    }
    std::vector<std::string_view> parts;
    if (!cut(text, ':', 3, parts) && !cut(text, ':', 2, parts)) {
        return false;
    }
    const long hour = digitsValue(parts[0], 2);
    const long minute = digitsValue(parts[1], 2);
    const long second = parts.size() == 3 ? digitsValue(parts[2], 2) : 0;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int dateTime(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--date", "--time"}, {});
    if (a.words.size() != 1) {
        throw UsageError(a.words.empty() ? "需要一个 FORM" : "只能有一个 FORM");
    }
    const std::optional<DateTimeForm> form = formNamed(a.words.front());
    if (!form) {
        throw UsageError("未知的 FORM " + a.words.front());
    }
    const std::optional<std::string> date = option(a, "--date");
    const std::optional<std::string> time = option(a, "--time");
    if (date && !isRealDate(*date)) {
        throw std::runtime_error("--date " + *date + "：不是存在的日期（写法如 2002-6-18）");
    }
    if (time && !isRealTime(*time)) {
        throw std::runtime_error("--time " + *time + "：不是有效的时间（写法如 18:18:18）");
    }
    const DateTimeText::Texts now = DateTimeText::currentTexts();
    const std::string dateText = date ? toGbk(*date, false, "日期") : now.date;
    const std::string timeText = time ? toGbk(*time, false, "时间") : now.time;
    std::cout << gbkToUtf8Lossy(DateTimeText::text(*form, dateText, timeText)) << '\n';
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("没有给出命令");
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version" && rest.empty()) {
        std::cout << "pelora-text " << PELORA_VERSION << '\n';
        return 0;
    }
    for (const std::string& arg : rest) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    if (command == "gb2big5") {
        return convert(rest, {&VyCode::gbkToBig5, &VyCode::gbkToBig5Piece, &checkGbkInput});
    }
    if (command == "big52gb") {
        return convert(rest, {&VyCode::big5ToGb, &VyCode::big5ToGbPiece, &checkNothing});
    }
    if (command == "s2t") {
        return convert(rest, phraseConversion<&PhraseConverter::toTraditional>());
    }
    if (command == "t2s") {
        return convert(rest, phraseConversion<&PhraseConverter::toSimplified>());
    }
    if (command == "pinyin") {
        return spell(rest, &HzSpell::hzSpellOf, true);
    }
    if (command == "initials") {
        return spell(rest, &HzSpell::pyHeadOf);
    }
    if (command == "datetime") {
        return dateTime(rest);
    }
    throw UsageError("未知的命令 " + command);
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    removeTemporariesOnSignals();
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "pelora-text: " << e.what() << "（见 pelora-text --help）\n";
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "pelora-text: 内存不足\n";
    } catch (const std::exception& e) {
        std::cerr << "pelora-text: " << e.what() << '\n';
    }
    return 1;
}
