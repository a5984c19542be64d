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
// and a newline. Errors go to standard error on one line, exit status 1; a
// wrong command line gives status 2.
#include "core/chinese/DateTimeText.hpp"
#include "core/chinese/HzSpell.hpp"
#include "core/chinese/VyCode.hpp"
#include "core/phrases/PhraseConverter.hpp"
#include "core/phrases/PhraseReadings.hpp"
#include "core/text/Gbk.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pelora;

constexpr std::string_view kUsage =
    "Usage:\n"
    "  pelora-text gb2big5 [FILE] [-o OUT]          GB2312 to Big5, bytes in, bytes out\n"
    "  pelora-text big52gb [FILE] [-o OUT]          Big5 to GB2312\n"
    "  pelora-text s2t [FILE] [-o OUT]              simplified to traditional Chinese by phrase, UTF-8\n"
    "  pelora-text t2s [FILE] [-o OUT]              traditional to simplified Chinese by phrase, UTF-8\n"
    "  pelora-text pinyin [--gbk] [--tones | --words] [TEXT...]\n"
    "                                               full pinyin of TEXT, or of each input line\n"
    "  pelora-text initials [--gbk] [TEXT...]       pinyin initials of TEXT, or of each line\n"
    "  pelora-text datetime FORM [--date TEXT] [--time TEXT]\n"
    "\n"
    "FILE and OUT default to standard input and output. TEXT and input lines are\n"
    "UTF-8, or GBK with --gbk. FORM is cn-time, cn-date, cn-time2, cn-date2,\n"
    "en-time or en-date; --date and --time give the date and time texts to use\n"
    "(default: now, as 2002-6-18 and 18:18:18).\n"
    "\n"
    "gb2big5 reads GBK: a GBK character outside GB2312 becomes two spaces, as a\n"
    "character without a Big5 counterpart does. Text that GBK cannot hold is\n"
    "refused with the character and its line.\n"
    "\n"
    "pinyin gives every character its one reading; with --tones it reads by phrase\n"
    "and marks the tones (银行 yín háng, 一定 yí dìng), with --words it reads by\n"
    "phrase without marks (yin hang). s2t and t2s convert phrase by phrase with\n"
    "OpenCC's dictionaries (头发 -> 頭髮) as a stream.\n";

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
                    throw UsageError("option " + name + " needs a value");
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
            throw UsageError("unknown option " + arg);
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
// fresh memory for every piece.
struct Conversion {
    void (*whole)(std::string_view, std::string&);
    std::size_t (*piece)(std::string_view, std::string&);
};

class File {
public:
    File(const std::optional<std::string>& path, bool output)
        : name_(path     ? *path
                : output ? "the standard output"
                         : "the standard input"),
          file_(!path || *path == "-" ? (output ? stdout : stdin)
                                      : std::fopen(path->c_str(), output ? "wb" : "rb")),
          owned_(path && *path != "-") {
        if (file_ == nullptr) {
            throw std::runtime_error("cannot open " + name_ + ": " + std::strerror(errno));
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (owned_ && file_ != nullptr) {
            std::fclose(file_);
        }
    }

    std::size_t read(char* data, std::size_t size) {
        const std::size_t got = std::fread(data, 1, size, file_);
        if (got < size && std::ferror(file_)) {
            throw std::runtime_error("cannot read " + name_);
        }
        return got;
    }

    void write(std::string_view data) {
        if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
            throw std::runtime_error("cannot write " + name_);
        }
    }

    void close() {
        const bool failed = std::fflush(file_) != 0 || (owned_ && std::fclose(file_) != 0);
        if (owned_) {
            file_ = nullptr;
        }
        if (failed) {
            throw std::runtime_error("cannot write " + name_);
        }
    }

private:
    std::string name_;
    std::FILE* file_;
    bool owned_;
};

bool sameFile(const std::optional<std::string>& in, const std::optional<std::string>& out) {
    std::error_code error;
    return in && out && *in != "-" && *out != "-" && std::filesystem::equivalent(*in, *out, error);
}

void convertFile(const std::optional<std::string>& inPath, const std::optional<std::string>& outPath,
                 Conversion conversion) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    File in(inPath, false);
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
        conversion.whole(text, converted);
        File out(outPath, true);
        out.write(converted);
        out.close();
        return;
    }
    File out(outPath, true);
    std::size_t carried = 0;
    for (;;) {
        const std::size_t got = in.read(buffer.data() + carried, kPiece);
        const std::string_view piece(buffer.data(), carried + got);
        if (got == 0) {
            conversion.whole(piece, converted);
            out.write(converted);
            break;
        }
        const std::size_t used = conversion.piece(piece, converted);
        out.write(converted);
        carried = piece.size() - used;
        std::memmove(buffer.data(), piece.data() + used, carried);
    }
    out.close();
}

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
            }};
}

int convert(const std::vector<std::string>& args, Conversion conversion) {
    const Arguments a = parse(args, {"-o", "--output"}, {});
    if (a.words.size() > 1) {
        throw UsageError("expected at most one input file");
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

// The first character of UTF-8 text that has no GBK form, as "X (U+XXXX)".
std::string firstCharacterOutsideGbk(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view one = utf8.substr(i, width);
        if (!utf8ToStrictGbk(one)) {
            char code[16];
            char32_t cp = width == 1 ? lead : lead & (0xFF >> (width + 1));
            for (std::size_t k = 1; k < one.size(); ++k) {
                cp = cp << 6 | (static_cast<unsigned char>(one[k]) & 0x3F);
            }
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return std::string(one) + " (" + code + ")";
        }
        i += width;
    }
    return {};
}

// Why UTF-8 text was refused: malformed, or a character GBK cannot hold,
// which is named. The converters of the core would otherwise see
// GB18030's four-byte forms and give an empty text.
[[noreturn]] void refuseUtf8(std::string_view text, std::string_view what) {
    if (!isValidUtf8(text)) {
        throw std::runtime_error(std::string(what) + " is not valid UTF-8 (use --gbk for GBK)");
    }
    throw std::runtime_error(std::string(what) + ": the character " + firstCharacterOutsideGbk(text) +
                             " has no GBK form");
}

// The GBK bytes of a text given in UTF-8 (or already in GBK).
std::string toGbk(std::string_view text, bool isGbk, std::string_view what) {
    if (isGbk) {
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
        std::cout << operation(toGbk(text, isGbk, "the text")) << '\n';
        return 0;
    }
    // std::cin flushes the tied std::cout before every read, one write per
    // line: right for a terminal, where each answer shows as its line is
    // typed, and a waste for a file or a pipe.
    if (::isatty(STDIN_FILENO) == 0) {
        std::cin.tie(nullptr);
    }
    // One buffer for the GBK form of every line.
    std::string line;
    std::string converted;
    std::size_t number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string_view gbk = line;
        if (!isGbk) {
            converted.clear();
            if (!appendStrictGbk(converted, line)) {
                refuseUtf8(line, "line " + std::to_string(number));
            }
            gbk = converted;
        }
        std::cout << operation(gbk) << '\n';
    }
    std::cout.flush();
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

int dateTime(const std::vector<std::string>& args) {
    const Arguments a = parse(args, {"--date", "--time"}, {});
    if (a.words.size() != 1) {
        throw UsageError(a.words.empty() ? "expected a FORM" : "expected one FORM");
    }
    const std::optional<DateTimeForm> form = formNamed(a.words.front());
    if (!form) {
        throw UsageError("unknown form " + a.words.front());
    }
    const std::optional<std::string> date = option(a, "--date");
    const std::optional<std::string> time = option(a, "--time");
    // A date without "-" or "/", or a time without ":", gives every form as
    // an empty text; a script is told instead of handed an empty line.
    if (date && date->find_first_of("-/") == std::string::npos) {
        throw std::runtime_error("--date " + *date + ": not a date written like 2002-6-18 or 6/18/2002");
    }
    if (time && time->find(':') == std::string::npos) {
        throw std::runtime_error("--time " + *time + ": not a time written like 18:18:18");
    }
    const DateTimeText::Texts now = DateTimeText::currentTexts();
    const std::string dateText = date ? toGbk(*date, false, "the date") : now.date;
    const std::string timeText = time ? toGbk(*time, false, "the time") : now.time;
    std::cout << gbkToUtf8Lossy(DateTimeText::text(*form, dateText, timeText)) << '\n';
    return 0;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("expected a command");
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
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
        return convert(rest, {&VyCode::gbkToBig5, &VyCode::gbkToBig5Piece});
    }
    if (command == "big52gb") {
        return convert(rest, {&VyCode::big5ToGb, &VyCode::big5ToGbPiece});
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
    throw UsageError("unknown command " + command);
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "pelora-text: " << e.what() << " (see pelora-text --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "pelora-text: " << e.what() << '\n';
    }
    return 1;
}
