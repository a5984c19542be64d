#include "core/settings/Settings.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/base/LineList.hpp"

namespace pelora {
namespace {

constexpr std::string_view kSection = "Pelora";
constexpr std::string_view kWriteMode = "WriteMode";
constexpr std::string_view kAutoLoadDayTip = "AutoLoadDayTip";

// The integer keys written only when they differ from their defaults or
// stand in the file already.
struct EssayKey {
    std::string_view name;
    int Settings::*field;
};
constexpr EssayKey kEssayKeys[] = {
    {"EssayTarget", &Settings::essayTarget},
    {"GridColumns", &Settings::gridColumns},
    {"GridRows", &Settings::gridRows},
    {"GridInk", &Settings::gridInk},
    {"RecoveryMinutes", &Settings::recoveryMinutes},
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<long> integer(std::string_view v) {
    v = trim(v);
    long value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) {
        return std::nullopt;
    }
    return value;
}

// An integer that fits an int.
std::optional<int> intValue(std::string_view v) {
    if (auto value = integer(v); value && *value >= INT32_MIN && *value <= INT32_MAX) {
        return static_cast<int>(*value);
    }
    return std::nullopt;
}

enum class LineKind { Blank, Comment, Section, Entry, Bad };

LineKind kindOf(std::string_view line, std::string_view& name, std::string_view& value) {
    const std::string_view t = trim(line);
    if (t.empty()) {
        return LineKind::Blank;
    }
    if (t.front() == ';' || t.front() == '#') {
        return LineKind::Comment;
    }
    if (t.front() == '[') {
        if (t.back() != ']') {
            return LineKind::Bad;
        }
        name = trim(t.substr(1, t.size() - 2));
        return LineKind::Section;
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return LineKind::Bad;
    }
    name = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return LineKind::Entry;
}

} // namespace

Settings SettingsFile::damaged() {
    damagedCopy_ = keepDamagedCopy(path_);
    writable_ = !damagedCopy_.empty();
    return Settings{};
}

Settings SettingsFile::load() {
    Settings s;
    writable_ = true;
    damagedCopy_.clear();
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        return s; // no file yet: defaults, and save() will create it
    }
    std::string bytes;
    try {
        bytes = readWholeFile(path_);
    } catch (const Error&) {
        writable_ = false;
        return s;
    }
    if (bytes.find('\0') != std::string::npos) {
        return damaged();
    }
    bool inSection = false;
    for (const std::string& line : LineList::fromText(bytes)) {
        std::string_view name;
        std::string_view value;
        switch (kindOf(line, name, value)) {
        case LineKind::Bad:
            return damaged();
        case LineKind::Section:
            inSection = sameKey(name, kSection);
            break;
        case LineKind::Entry:
            if (!inSection) {
                break;
            }
            if (sameKey(name, kWriteMode)) {
                s.writeMode = intValue(value).value_or(s.writeMode);
            } else if (sameKey(name, kAutoLoadDayTip)) {
                if (auto v = integer(value)) {
                    s.autoLoadDayTip = *v != 0;
                }
            }
            for (const EssayKey& key : kEssayKeys) {
                if (sameKey(name, key.name)) {
                    s.*key.field = intValue(value).value_or(s.*key.field);
                }
            }
            break;
        case LineKind::Blank:
        case LineKind::Comment:
            break;
        }
    }
    return s;
}

void SettingsFile::save(const Settings& settings) {
    if (!writable_) {
        return;
    }
    std::string old;
    try {
        old = readWholeFile(path_);
    } catch (const Error&) {
        old.clear();
    }
    // The lines to write, in the order they are added to a new section.
    struct KeyLine {
        std::string_view name;
        std::string line;
        bool wanted; // added when missing
        bool done = false;
    };
    std::vector<KeyLine> keys = {
        {kWriteMode, std::string(kWriteMode) + "=" + std::to_string(settings.writeMode), true},
        {kAutoLoadDayTip, std::string(kAutoLoadDayTip) + "=" + (settings.autoLoadDayTip ? "1" : "0"), true},
    };
    const Settings defaults;
    for (const EssayKey& key : kEssayKeys) {
        const int value = settings.*key.field;
        keys.push_back(
            {key.name, std::string(key.name) + "=" + std::to_string(value), value != defaults.*key.field});
    }

    // Every other line stays; the keys are replaced in place, or added at
    // the end of the section, or a new section is added.
    std::vector<std::string> out;
    bool inSection = false;
    bool sectionSeen = false;
    auto finishSection = [&]() {
        if (inSection) {
            for (KeyLine& key : keys) {
                if (key.wanted && !key.done) {
                    out.push_back(key.line);
                    key.done = true;
                }
            }
        }
    };
    for (const std::string& line : LineList::fromText(old)) {
        std::string_view name;
        std::string_view value;
        const LineKind kind = kindOf(line, name, value);
        if (kind == LineKind::Section) {
            finishSection();
            inSection = sameKey(name, kSection);
            sectionSeen = sectionSeen || inSection;
            out.push_back(line);
            continue;
        }
        KeyLine* key = nullptr;
        if (inSection && kind == LineKind::Entry) {
            for (KeyLine& k : keys) {
                key = sameKey(name, k.name) ? &k : key;
            }
        }
        if (key == nullptr) {
            out.push_back(line);
        } else if (!key->done) {
            out.push_back(key->line);
            key->done = true;
        }
    }
    finishSection();
    if (!sectionSeen) {
        if (!out.empty() && !out.back().empty()) {
            out.emplace_back();
        }
        // Appended piece by piece: "[" + a temporary is an insert at the
        // front, which gcc 12 reports as an overlapping copy at -O3.
        std::string header(1, '[');
        header.append(kSection).push_back(']');
        out.push_back(std::move(header));
        for (const KeyLine& key : keys) {
            if (key.wanted) {
                out.push_back(key.line);
            }
        }
    }
    std::string text;
    for (const std::string& line : out) {
        text += line;
        text += '\n';
    }
    writeFileAtomically(path_, text);
}

} // namespace pelora
