/*
 * Holds the constant data in which the four classical-text browsers differ: field layouts of their
 * data files, search modes, hint lines, boxes and messages. browserKind picks an entry by the
 * enum's value. The order of kKinds must therefore match the order of BrowserKind. Fields are
 * given as positions among a line's "|" fields.
 */
#include "core/tools/BrowserKinds.hpp"

namespace pelora {
namespace {

// Fields of the lines of each data file.
enum TangField { kTangTitle, kTangAuthor, kTangSource, kTangText };
// The Yuan song files have the same layout, so kYuanModes and the Yuan entry in kKinds reuse these
// numbers together with kSongHint and kSongBoxes.
enum SongField { kSongTitle, kSongAuthor, kSongText }; // the Yuan songs' too
enum SayingField { kSayingSource, kSayingText };

// Only the title modes set partsToo, so a search by title also finds titles that hold the text as
// a part.
constexpr BrowserMode kTangModes[] = {
    {"名称", "提示：在“查找关键字”中输入唐诗的名称来查找。", kTangTitle, true},
    {"作者", "提示：在“查找关键字”中输入唐诗的作者来查找。", kTangAuthor},
    {"出处", "提示：在“查找关键字”中输入唐诗的出处来查找。", kTangSource},
};
constexpr BrowserMode kSongModes[] = {
    {"名称", "提示：在“查找关键字”中输入宋词的名称来查找。", kSongTitle, true},
    {"作者", "提示：在“查找关键字”中输入宋词的作者来查找。", kSongAuthor},
};
constexpr BrowserMode kYuanModes[] = {
    {"名称", "提示：在“查找关键字”中输入元曲的名称来查找。", kSongTitle, true},
    {"作者", "提示：在“查找关键字”中输入元曲的作者来查找。", kSongAuthor},
};
// In the sayings the text mode comes first, before the source mode.
constexpr BrowserMode kSayingModes[] = {
    {"名言", "提示：在“查找关键字”中输入名言的内容来查找。", kSayingText},
    {"出处", "提示：在“查找关键字”中输入名言的出处来查找。", kSayingSource},
};

constexpr BrowserHintLine kTangHint[] = {
    {"名称：", kTangTitle}, {"作者：", kTangAuthor}, {"出处：", kTangSource}};
constexpr BrowserHintLine kSongHint[] = {{"名称：", kSongTitle}, {"作者：", kSongAuthor}};
constexpr BrowserHintLine kSayingHint[] = {{"名言：", kSayingText}, {"作者：", kSayingSource}};

constexpr BrowserBox kTangBoxes[] = {
    {"名称：", kTangTitle, true}, {"作者：", kTangAuthor, true}, {"出处：", kTangSource, true}};
constexpr BrowserBox kSongBoxes[] = {{"名称：", kSongTitle, true}, {"作者：", kSongAuthor, true}};
constexpr BrowserBox kSayingBoxes[] = {{"出处：", kSayingSource, true}};

// Each fieldCount equals the number of enumerators of its kind's field enum: 4, 3, 3 and 2. Only
// the sayings set sourceField; the others use -1.
constexpr BrowserKindInfo kKinds[] = {
    {BrowserKind::TangPoems,
     "TangShi.ZWK",
     4,
     "写作工具 -- 唐诗精选",
     "唐诗：",
     kTangTitle,
     kTangModes,
     "提示：在“查找关键字”中输入唐诗的名称来查找。",
     "提示：输入唐诗的任何一部分（诗句、名称、作者或出处），列表中只留下含有它的唐诗。",
     kTangHint,
     kTangBoxes,
     {"内容：", kTangText, false},
     -1,
     "在作文当前光标位置引用所选择的唐诗"},
    {BrowserKind::SongLyrics,
     "SongCi.ZWK",
     3,
     "写作工具 -- 宋词精选",
     "宋词：",
     kSongTitle,
     kSongModes,
     "提示：在“查找关键字”中输入宋词的名称来查找。",
     "提示：输入宋词的任何一部分（词句、词牌、名称或作者），列表中只留下含有它的宋词。",
     kSongHint,
     kSongBoxes,
     {"内容：", kSongText, false},
     -1,
     "在作文当前光标位置引用所选择的宋词"},
    {BrowserKind::YuanSongs,
     "YuanQu.ZWK",
     3,
     "写作工具 -- 元曲精选",
     "元曲：",
     kSongTitle,
     kYuanModes,
     "提示：在“查找关键字”中输入元曲的名称来查找。",
     "提示：输入元曲的任何一部分（曲句、曲牌、名称或作者），列表中只留下含有它的元曲。",
     kSongHint,
     kSongBoxes,
     {"内容：", kSongText, false},
     -1,
     "在作文当前光标位置引用所选择的元曲"},
    {BrowserKind::Sayings,
     "MingYan.ZWK",
     2,
     "写作工具 -- 名人名言",
     "名言：",
     kSayingText,
     kSayingModes,
     "提示：在“查找关键字”中输入名言内容来查找。",
     "提示：输入名言或出处的任何一部分，列表中只留下含有它的名言。",
     kSayingHint,
     kSayingBoxes,
     {"名言：", kSayingText, false},
     kSayingSource,
     "在作文当前光标位置引用所选择的名言"},
};

} // namespace

// The cast is used directly as an index, so `kind` must be one of the four enumerators.
const BrowserKindInfo& browserKind(BrowserKind kind) {
    return kKinds[static_cast<int>(kind)];
}

} // namespace pelora
