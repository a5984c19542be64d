#include "core/editor/TextSearch.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/Error.hpp"
#include "core/editor/GbkUtf16.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

unsigned uc(char c) {
    return static_cast<unsigned char>(c);
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A byte that can only end a character: everything but the digits (second
// and fourth bytes of four-byte characters) and the lead-byte range (which
// second bytes share).
bool endsCharacter(char c) {
    const unsigned b = uc(c);
    return !((b >= 0x30 && b <= 0x39) || (b >= 0x81 && b <= 0xFE));
}

// The find text taken apart once: which of its bytes are ASCII letters
// standing as characters of their own, and where its last character
// starts.
class Pattern {
public:
    Pattern(std::string_view text, bool matchCase) : text_(text) {
        foldable_.assign(text.size(), false);
        std::size_t i = 0;
        while (i < text.size()) {
            const int len = uc(text[i]) < 0x80 ? 1 : gbkCharLength(text, i);
            if (len == 1 && !matchCase && isLetter(text[i])) {
                foldable_[i] = true;
                folds_ = true;
            }
            lastStart_ = i;
            lastLength_ = len;
            i += static_cast<std::size_t>(len);
        }
    }

    std::size_t size() const { return text_.size(); }

    bool equalsAt(std::string_view h, std::size_t at) const {
        for (std::size_t k = 0; k < text_.size(); ++k) {
            const char a = h[at + k];
            const char b = text_[k];
            if (foldable_[k] ? lower(a) != lower(b) : a != b) {
                return false;
            }
        }
        return true;
    }

    // The first candidate at or after `from` in `h`, or npos.
    std::size_t next(std::string_view h, std::size_t from) const {
        if (from + text_.size() > h.size()) {
            return std::string_view::npos;
        }
        if (!folds_) {
            const void* hit = ::memmem(h.data() + from, h.size() - from, text_.data(), text_.size());
            return hit == nullptr ? std::string_view::npos
                                  : static_cast<std::size_t>(static_cast<const char*>(hit) - h.data());
        }
        for (std::size_t i = from; i + text_.size() <= h.size(); ++i) {
            if (equalsAt(h, i)) {
                return i;
            }
        }
        return std::string_view::npos;
    }

    // The last candidate starting at or before `from` in `h`, or npos.
    std::size_t previous(std::string_view h, std::size_t from) const {
        if (!folds_) {
            return h.rfind(text_, from);
        }
        if (text_.size() > h.size()) {
            return std::string_view::npos;
        }
        for (std::size_t i = std::min(from, h.size() - text_.size()) + 1; i-- > 0;) {
            if (equalsAt(h, i)) {
                return i;
            }
        }
        return std::string_view::npos;
    }

    // True when the character of `h` where the last character of the match
    // starts is as long as the find text's own, so the match ends on a
    // boundary too.
    bool endsWhole(std::string_view h, std::size_t at) const {
        const std::size_t p = at + lastStart_;
        const int len = uc(h[p]) < 0x80 ? 1 : gbkCharLength(h, p);
        return len == lastLength_;
    }

private:
    std::string_view text_;
    std::vector<bool> foldable_;
    bool folds_ = false;
    std::size_t lastStart_ = 0;
    int lastLength_ = 1;
};

bool wordBefore(char c) {
    return c == ' ' || c == '\n';
}
bool wordAfter(char c) {
    return c == ' ' || c == '\r';
}

// Calls `found(position)` for the matches starting at or after `from`, in
// order, until it returns false. Matches do not overlap: the next is looked
// for after the end of the last one taken.
template <typename Found>
void forEachMatchDown(EditorModel& editor, std::string_view find, int from, bool wholeWord, bool matchCase,
                      Found&& found) {
    const int length = editor.textLength();
    from = std::clamp(from, 0, length);
    if (find.empty() || from + static_cast<int>(find.size()) > length) {
        return;
    }
    const Pattern pattern(find, matchCase);
    // Before `from` is read byte by byte; from `from` to the end in one
    // view. `from` is the caret, a character boundary; `boundary` walks
    // the characters after it.
    const std::string_view h = editor.textView(from, length);
    const char before = from > 0 ? editor.byteAt(from - 1) : '\n';
    std::size_t boundary = 0;
    for (std::size_t at = pattern.next(h, 0); at != std::string_view::npos; at = pattern.next(h, at + 1)) {
        while (boundary < at) {
            boundary += static_cast<std::size_t>(uc(h[boundary]) < 0x80 ? 1 : gbkCharLength(h, boundary));
        }
        if (boundary != at || !pattern.endsWhole(h, at)) {
            continue;
        }
        const std::size_t after = at + find.size();
        if (wholeWord) {
            const bool open = wordBefore(at > 0 ? h[at - 1] : before);
            const bool close = after == h.size() || wordAfter(h[after]);
            if (!open || !close) {
                continue;
            }
        }
        if (!found(from + static_cast<int>(at))) {
            return;
        }
        // On past the match, which ends on a character boundary.
        boundary = after;
        at = after - 1;
    }
}

} // namespace

std::optional<int> findDown(EditorModel& editor, std::string_view find, int from, bool wholeWord,
                            bool matchCase) {
    std::optional<int> match;
    forEachMatchDown(editor, find, from, wholeWord, matchCase, [&](int at) {
        match = at;
        return false;
    });
    return match;
}

std::optional<int> findUp(EditorModel& editor, std::string_view find, int end, bool wholeWord,
                          bool matchCase) {
    const int length = editor.textLength();
    end = std::clamp(end, 0, length);
    const int n = static_cast<int>(find.size());
    if (find.empty() || end < n) {
        return std::nullopt;
    }
    const Pattern pattern(find, matchCase);
    // The view reaches a few bytes past `end` so that the character and
    // the byte after a match can be read.
    const std::string_view h = editor.textView(0, std::min(length, end + 3));
    const std::string_view searched = h.substr(0, static_cast<std::size_t>(end));
    for (std::size_t at = pattern.previous(searched, static_cast<std::size_t>(end - n));
         at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : pattern.previous(searched, at - 1)) {
        // Back to a byte that ends a character, then forward by characters.
        std::size_t boundary = at;
        while (boundary > 0 && !endsCharacter(h[boundary - 1])) {
            --boundary;
        }
        while (boundary < at) {
            boundary += static_cast<std::size_t>(uc(h[boundary]) < 0x80 ? 1 : gbkCharLength(h, boundary));
        }
        if (boundary != at || !pattern.endsWhole(h, at)) {
            continue;
        }
        if (wholeWord) {
            const std::size_t after = at + find.size();
            const bool open = at == 0 || wordBefore(h[at - 1]);
            const bool close = static_cast<int>(after) == length || wordAfter(h[after]);
            if (!open || !close) {
                continue;
            }
        }
        return static_cast<int>(at);
    }
    return std::nullopt;
}

int replaceEveryMatch(EditorModel& editor, std::string_view find, std::string_view replacement, int from,
                      int to, const SearchOptions& options) {
    const int n = static_cast<int>(find.size());
    to = std::clamp(to, 0, editor.textLength());
    std::vector<int> matches;
    forEachMatchDown(editor, find, from, options.wholeWord, options.matchCase, [&](int at) {
        if (at + n > to) {
            return false;
        }
        matches.push_back(at);
        return true;
    });
    if (matches.empty()) {
        return 0;
    }
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(matches.size());
    for (const int at : matches) {
        ranges.emplace_back(at, at + n);
    }
    const int added = static_cast<int>(replacement.size());
    const auto moved = [&](int pos) {
        // The matches that end at or before `pos` move it; one holding it
        // takes it to the end of its replacement.
        const auto after = std::upper_bound(matches.begin(), matches.end(), pos - n);
        const int before = static_cast<int>(after - matches.begin());
        if (after != matches.end() && *after < pos) {
            return *after + before * (added - n) + added;
        }
        return pos + before * (added - n);
    };
    const Selection kept = editor.selection();
    editor.beginEditGroup();
    try {
        editor.replaceRanges(ranges, replacement);
        editor.setSelection(moved(kept.anchor), moved(kept.caret));
    } catch (...) {
        editor.endEditGroup();
        throw;
    }
    editor.endEditGroup();
    return static_cast<int>(matches.size());
}

std::string replaceEveryMatchReport(int count, std::string_view find) {
    return count > 0 ? formatMessage(search_msg::kReplacedCount, count)
                     : formatMessage(search_msg::kNothingToReplace, gbkToUtf8Lossy(find));
}

SearchStep TextSearch::findNextOccurrence(EditorModel& editor, std::string_view find,
                                          std::string_view replacement, SearchOptions& options,
                                          SearchFeedback& feedback) {
    SearchStep step;
    const int n = static_cast<int>(find.size());
    if (options.fromStart) {
        editor.setSelection(0, 0);
        options.fromStart = false;
    }

    // A selected match is replaced first; letter case is ignored here in
    // both modes.
    Selection sel = editor.selection();
    const auto selectionMatches = [&] {
        return sel.length() == n && gbkEqualsIgnoreCase(editor.textRange(sel.start(), sel.end()), find);
    };
    int replacedAt = -1;
    if (!replacement.empty() && selectionMatches()) {
        replacedAt = sel.start();
        editor.insertAtCaret(replacement);
        step.replaced = true;
        sel = editor.selection();
    }

    std::optional<int> match;
    if (!options.searchUp) {
        if (selectionMatches()) {
            const int caret = sel.start() + n;
            editor.setSelection(caret, caret);
            sel = editor.selection();
        }
        match = findDown(editor, find, sel.start(), options.wholeWord, options.matchCase);
    } else {
        // Upward after a replacement the search goes on before the new
        // text, so a replacement that holds the find text is not found
        // again and Replace All comes to an end.
        const int end = replacedAt >= 0 ? replacedAt : sel.start();
        match = findUp(editor, find, end, options.wholeWord, options.matchCase);
    }

    if (match) {
        editor.takeFocus();
        editor.setSelection(*match, *match + n);
        step.found = true;
        return step;
    }

    feedback.notFound(formatMessage(search_msg::kNotFound, gbkToUtf8Lossy(find)));
    replaceAllRunning_ = false;
    editor.takeFocus();
    if (options.searchUp) {
        options.searchUp = false;
    }
    options.fromStart = true;
    return step;
}

int TextSearch::replaceAll(EditorModel& editor, std::string_view find, std::string_view replacement,
                           SearchOptions& options, SearchFeedback& feedback) {
    // The message that ends the loop is shown once the edits are closed
    // as one undo step.
    class Deferred : public SearchFeedback {
    public:
        void notFound(const std::string& message) override { message_ = message; }
        std::optional<std::string> message_;
    } deferred;

    int replaced = 0;
    replaceAllRunning_ = true;
    editor.beginEditGroup();
    try {
        while (replaceAllRunning_) {
            if (findNextOccurrence(editor, find, replacement, options, deferred).replaced) {
                ++replaced;
            }
        }
    } catch (...) {
        replaceAllRunning_ = false;
        editor.endEditGroup();
        throw;
    }
    editor.endEditGroup();
    if (deferred.message_) {
        feedback.notFound(*deferred.message_);
    }
    return replaced;
}

} // namespace pelora
