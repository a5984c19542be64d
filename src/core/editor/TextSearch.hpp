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
}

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

class TextSearch {
public:
    // One run of the engine with a find text `find` (not empty) and a
    // replacement (empty: find only).
    SearchStep findNextOccurrence(EditorModel& editor, std::string_view find, std::string_view replacement,
                                  SearchOptions& options, SearchFeedback& feedback);

    // Runs the engine while `ReplaceAllRunning` holds, which the first
    // failed search clears; the not-found message therefore always ends
    // it. The edits are one undo step. Returns the number of replacements.
    int replaceAll(EditorModel& editor, std::string_view find, std::string_view replacement,
                   SearchOptions& options, SearchFeedback& feedback);

    bool replaceAllRunning() const { return replaceAllRunning_; }

private:
    bool replaceAllRunning_ = false;
};

} // namespace pelora
