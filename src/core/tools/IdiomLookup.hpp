// The idiom lookup: the idioms of "ChengYu.ZWK" with their explanations,
// found by name, by the initials of their pinyin, by their full pinyin, or
// (the last mode) narrowed at each keystroke by hanzi, initials or pinyin.
//
// The lookup holds all the window's state: the mode, the key lists of the
// pinyin modes (built once, when their mode is first chosen), the rows the
// list shows and the shown idiom. Texts of the data are GBK; captions, hints
// and messages are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/LineList.hpp"
#include "core/tools/PinyinIndex.hpp"
#include "core/tools/TextMatcher.hpp"

namespace pelora {

class IdiomLookup : public ListSource {
public:
    enum Mode { kNoMode = -1, kByName = 0, kByInitials = 1, kByPinyin = 2, kNarrowing = 3 };
    static constexpr int kModeCount = 4;

    static constexpr std::string_view kEntryName = "ChengYu.ZWK";
    // Lines "idiom|reading with tone marks", in the order of kEntryName.
    static constexpr std::string_view kReadingsEntryName = "ChengYuPY.ZWK";
    static constexpr std::string_view kTitle = "写作工具 -- 成语查询";
    static constexpr std::string_view kNotFound = "没有找到相关成语信息";
    static constexpr std::string_view kOkHint = "在作文当前光标位置引用所选择的成语";

    static std::string_view modeCaption(int mode);
    static std::string_view modeHint(int mode);
    // The caption followed by "：", as the label over the search box reads.
    static std::string modeLabel(int mode);

    // Splits every line into idiom and explanation (a line without "|" gives
    // an empty idiom and the whole line as explanation) and selects mode 0.
    void load(const LineList& lines);
    // The reading of each idiom; lines whose idiom is not at the same line
    // of the idioms are matched by name. Idioms without a reading line keep
    // none and are matched by the pinyin table's readings.
    void setReadings(const LineList& lines);

    int count() const { return names_.count(); }
    const std::string& name(int record) const { return names_.at(record); }
    const std::string& meaning(int record) const { return meanings_.at(record); }
    // The reading with tone marks, or empty.
    const std::string& reading(int record) const;

    int mode() const { return mode_; }
    // Chooses a mode; the key list it needs is built when still empty. A
    // mode other than the last shows every idiom.
    void setMode(int mode);
    // How often a key list was built (the tests check that it is once).
    int keyBuilds() const { return keyBuilds_; }

    // In the last mode, narrows the rows to the idioms `typed` reaches
    // (whole matches first, then file order); an empty text shows all.
    // Does nothing in the other modes.
    void narrow(std::string_view typed);

    // The search of "查找": in modes 0 to 2 the first idiom whose key equals
    // the text when letter case is ignored (whole entries, the text taken
    // as it is); in the last mode the first row after narrowing by the
    // text, when the text is not empty. -1 when none, or with no mode.
    //
    // Full pinyin that equals no key is then taken as a pupil types it:
    // spaces, tone marks or digits and letter case do not count, and the
    // idiom's own reading counts as much as the pinyin table's. The first
    // idiom whose pinyin is the typed letters is found, else the first whose
    // pinyin begins with them.
    int find(std::string_view text);

    // The rows of the list.
    const RecordRows& rows() const { return rows_; }
    int rowCount() const override { return rows_.rowCount(); }
    const std::string& rowText(int row) const override { return name(rows_.recordAt(row)); }

    // The shown idiom (-1 for none): choosing it is what selecting it in
    // the list does.
    int shown() const { return shown_; }
    void show(int record);

private:
    void buildNarrowingKeys();
    int findTypedPinyin(std::string_view text);

    LineList names_;
    LineList meanings_;
    std::vector<std::string> readings_;
    LineList initials_;
    LineList fullPinyin_;
    // The letters of each idiom's reading and of its table pinyin, folded as
    // a pupil types them; built at the first search that needs them.
    std::vector<std::string> readingLetters_;
    std::vector<std::string> tableLetters_;
    TextMatcher nameMatcher_;
    PinyinIndex pinyinIndex_;
    bool narrowingBuilt_ = false;
    int keyBuilds_ = 0;
    int mode_ = kNoMode;
    int shown_ = -1;
    RecordRows rows_;
    std::vector<int> found_;
    std::vector<int> candidates_;
};

} // namespace pelora
