// The search engine of the find and replace bars (`FindNextOccurrence`)
// and Replace All.
//
// The engine searches the whole text from the selection on, down or up.
// Matches start and end on character boundaries, so the bytes of a Chinese
// character never match as part of another one; without match case only
// ASCII letters that stand as characters of their own are folded. With
// whole word, a match needs a space or a line break (or the start or end
// of the text) on each side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editor/EditorModel.hpp"

namespace pelora {

namespace search_msg {
inline constexpr std::string_view kNotFound = "找不到“%s”";
// What 全部替换 reports.
inline constexpr std::string_view kReplacedCount = "已替换 %d 处";
inline constexpr std::string_view kNothingToReplace = "没有找到“%s”";
} // namespace search_msg

// The option boxes of one bar. The engine unticks fromStart when it uses it,
// and after a failed search ticks fromStart and unticks searchUp.
struct SearchOptions {
    bool wholeWord = false;
    bool matchCase = false;
    bool searchUp = false;
    bool fromStart = false;
    bool operator==(const SearchOptions&) const = default;
};

// What a failed search asks of the window.
class SearchFeedback {
public:
    virtual ~SearchFeedback() = default;
    // Sound the default beep, then show `message` (UTF-8) in a message box
    // with the application title and an information icon.
    virtual void notFound(const std::string& message) = 0;
};

struct SearchStep {
    bool replaced = false; // the selected match was replaced first
    bool found = false;    // a match is selected now
};

// The first match starting at or after `from` (down), or the last one
// ending at or before `end` (up).
std::optional<int> findDown(EditorModel& editor, std::string_view find, int from, bool wholeWord,
                            bool matchCase);
std::optional<int> findUp(EditorModel& editor, std::string_view find, int end, bool wholeWord,
                          bool matchCase);

// 全部替换 as a pupil means it: replaces every match of `find` that lies in
// [from, to) (the whole text, or the selection) by `replacement` (an empty
// one deletes the matches), as one undo step. The matches are all found
// before the first is replaced, so a replacement holding the find text is
// not searched again. Of the options only whole word and match case count.
// The selection stays on the same text, moved by the replacements before
// it (an end inside a replaced match goes to the end of its replacement),
// so the view stays where the pupil was. Returns the number of matches
// replaced.
int replaceEveryMatch(EditorModel& editor, std::string_view find, std::string_view replacement, int from,
                      int to, const SearchOptions& options);
// What 全部替换 tells the pupil (UTF-8): "已替换 N 处", or "没有找到“find”"
// when nothing was replaced.
std::string replaceEveryMatchReport(int count, std::string_view find);

class TextSearch {
public:
    // One run of the engine with a find text `find` (not empty) and a
    // replacement (empty: find only).
    SearchStep findNextOccurrence(EditorModel& editor, std::string_view find, std::string_view replacement,
                                  SearchOptions& options, SearchFeedback& feedback);

    // Runs the engine while `ReplaceAllRunning` holds, which the first
    // failed search clears; the not-found message therefore always ends
    // it. The edits are one undo step. Returns the number of replacements.
    // (The replace bar's 全部替换 runs replaceEveryMatch instead.)
    int replaceAll(EditorModel& editor, std::string_view find, std::string_view replacement,
                   SearchOptions& options, SearchFeedback& feedback);

    bool replaceAllRunning() const { return replaceAllRunning_; }

private:
    bool replaceAllRunning_ = false;
};

} // namespace pelora
