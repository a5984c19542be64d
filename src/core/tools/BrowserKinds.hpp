// The four browsers of classical texts (Tang poems, Song lyrics, Yuan songs,
// famous sayings) are one design; this table holds everything in which they
// differ. Texts are UTF-8; field numbers count the "|" fields of a line of
// the kind's data file.
#pragma once

#include <span>
#include <string_view>

namespace pelora {

enum class BrowserKind { TangPoems, SongLyrics, YuanSongs, Sayings };

struct BrowserMode {
    std::string_view caption;
    std::string_view hint;
    int field; // the field searched
    // After the records whose field is the search text, those holding it
    // as a part (a title by its tune name, 水调歌头 for 水调歌头·明月几时有).
    bool partsToo = false;
};

// A labelled line of the list's hint.
struct BrowserHintLine {
    std::string_view label;
    int field;
};

// A box showing one field of the chosen record.
struct BrowserBox {
    std::string_view label;
    int field;
    bool hintFollowsText;
};

struct BrowserKindInfo {
    BrowserKind kind;
    std::string_view entryName;
    int fieldCount;
    std::string_view title;
    std::string_view listLabel; // over the list
    int listField;              // the field the list shows
    // The modes of exact search, in order; the full-text mode follows them.
    std::span<const BrowserMode> modes;
    // The hint shown before any mode is chosen.
    std::string_view firstHint;
    std::string_view fullTextHint;
    std::span<const BrowserHintLine> listHint;
    // The one-line boxes, then the box of the text that "确定" inserts.
    std::span<const BrowserBox> boxes;
    BrowserBox textBox;
    // -1, or the field put after the text as " —— " + source (the sayings).
    int sourceField;
    std::string_view okHint;
};

const BrowserKindInfo& browserKind(BrowserKind kind);

inline constexpr BrowserKind kAllBrowserKinds[] = {BrowserKind::TangPoems, BrowserKind::SongLyrics,
                                                   BrowserKind::YuanSongs, BrowserKind::Sayings};

// The messages of the browsers.
inline constexpr std::string_view kBrowserEndOfScan = "已经找到最后一条，没有找到相关记录！";
inline constexpr std::string_view kBrowserFullTextCaption = "全文";
// "找到 N 条", the count of the full-text mode.
inline constexpr std::string_view kBrowserFoundPrefix = "找到 ";
inline constexpr std::string_view kBrowserFoundSuffix = " 条";

} // namespace pelora
