/*
 * Keeps a windowless editor's state: the text as bytes in a gap buffer, a selection clamped into
 * the text, a per-byte index into a table of distinct character formats, one paragraph format per
 * line, and an undo stack of whole snapshots. An edit calls recordStep first and then
 * replaceBytes, which brings the format vectors in line with the change while the old text is
 * still there to read. Lines are counted by CR LF pairs, so a line number is the count of pairs
 * before a position. Between beginEditGroup and endEditGroup only the first recorded step takes a
 * snapshot, so undo takes back the whole group.
 */
#include "core/editor/MemoryEditor.hpp"

#include <algorithm>

namespace pelora {
namespace {

// Counts CR LF pairs without overlap, because each search resumes two bytes on: "\r\n\r\n" gives
// 2, while a lone CR or LF gives 0.
int countBreaks(std::string_view text) {
    int n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) {
        ++n;
    }
    return n;
}

} // namespace

MemoryEditor::MemoryEditor() : defaultFormat_(initialDefaultFormat()) {}

MemoryEditor::MemoryEditor(std::string_view text) : MemoryEditor() {
    text_.assign(text.data(), text.size());
}

int MemoryEditor::textLength() const {
    return static_cast<int>(text_.size());
}

std::string MemoryEditor::getPlainText() const {
    return textRange(0, textLength());
}

std::string MemoryEditor::textRange(int from, int to) const {
    from = clamp(from);
    to = std::max(from, clamp(to));
    // `to` is raised to at least `from`, so a reversed range such as textRange(5, 2) gives an
    // empty string.
    std::string out(static_cast<std::size_t>(to - from), '\0');
    text_.copyTo(static_cast<std::size_t>(from), static_cast<std::size_t>(to), out.data());
    return out;
}

std::string_view MemoryEditor::textView(int from, int to) {
    from = clamp(from);
    to = std::max(from, clamp(to));
    return {text_.contiguous(static_cast<std::size_t>(from), static_cast<std::size_t>(to)),
            static_cast<std::size_t>(to - from)};
}

char MemoryEditor::byteAt(int pos) const {
    // Unlike the range methods, this does not clamp `pos`, so the caller must keep it inside the
    // text.
    return text_.at(static_cast<std::size_t>(pos));
}

int MemoryEditor::clamp(int pos) const {
    return std::clamp(pos, 0, textLength());
}

void MemoryEditor::setSelection(int anchor, int caret) {
    selection_ = {clamp(anchor), clamp(caret)};
}

MemoryEditor::State MemoryEditor::snapshot() const {
    return {getPlainText(), selection_, formatOf_, paragraphs_};
}

void MemoryEditor::setModified(bool modified) {
    modified_ = modified;
    // Clearing the flag also clears ownWriting_, so holdsOwnWriting stays false until the next
    // recorded step.
    if (!modified) {
        ownWriting_ = false;
    }
}

void MemoryEditor::recordStep() {
    ownWriting_ = true;
    // Inside a group only the first step is snapshotted; the outermost beginEditGroup resets
    // groupRecorded_.
    if (groupDepth_ > 0) {
        if (groupRecorded_) {
            return;
        }
        groupRecorded_ = true;
    }
    undo_.push_back(snapshot());
}

bool MemoryEditor::undo() {
    if (undo_.empty()) {
        return false;
    }
    // formats_ is not part of the state and only grows, so the restored indices in formatOf still
    // point at the right formats.
    State s = std::move(undo_.back());
    undo_.pop_back();
    text_.assign(s.text.data(), s.text.size());
    selection_ = s.selection;
    formatOf_ = std::move(s.formatOf);
    paragraphs_ = std::move(s.paragraphs);
    modified_ = true;
    ownWriting_ = true;
    return true;
}

void MemoryEditor::beginEditGroup() {
    // Only the outermost begin resets the flag, so nested groups share the outer group's snapshot.
    if (groupDepth_++ == 0) {
        groupRecorded_ = false;
    }
}

void MemoryEditor::endEditGroup() {
    // An end without a matching begin is ignored rather than letting the depth go negative.
    if (groupDepth_ > 0) {
        --groupDepth_;
    }
}

void MemoryEditor::replaceBytes(int pos, int removed, std::string_view text) {
    if (!formatOf_.empty()) {
        // New bytes take the format of the byte before `pos`, or the default (-1) at the start.
        // For example, replacing 2 bytes at 3 with "ab" drops entries 3 and 4 and inserts two
        // copies of entry 2.
        const int inherited = pos > 0 ? formatOf_[static_cast<std::size_t>(pos - 1)] : -1;
        formatOf_.erase(formatOf_.begin() + pos, formatOf_.begin() + pos + removed);
        formatOf_.insert(formatOf_.begin() + pos, text.size(), inherited);
    }
    if (!paragraphs_.empty()) {
        // This must run before the buffer changes, because lineOf and textRange read the old text.
        // The entries of removed breaks are dropped, and each added break copies the format of the
        // line being split.
        const int line = lineOf(pos);
        const int gone = countBreaks(textRange(pos, pos + removed));
        const int added = countBreaks(text);
        const ParagraphFormat split = paragraphs_[static_cast<std::size_t>(line)];
        paragraphs_.erase(paragraphs_.begin() + line + 1, paragraphs_.begin() + line + 1 + gone);
        paragraphs_.insert(paragraphs_.begin() + line + 1, static_cast<std::size_t>(added), split);
    }
    text_.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(removed), text.data(), text.size());
}

void MemoryEditor::insertAtCaret(std::string_view text) {
    recordStep();
    // The insert replaces the selection, and the caret lands just after the new text.
    const int start = selection_.start();
    replaceBytes(start, selection_.length(), text);
    const int caret = start + static_cast<int>(text.size());
    selection_ = {caret, caret};
    modified_ = true;
}

void MemoryEditor::setPlainText(std::string_view text) {
    recordStep();
    // Every character and paragraph format is dropped, but the snapshot recorded above keeps them
    // for undo.
    text_.assign(text.data(), text.size());
    formatOf_.clear();
    paragraphs_.clear();
    selection_ = {};
    modified_ = true;
}

int MemoryEditor::lineOf(int pos) const {
    return countBreaks(textRange(0, pos));
}

int MemoryEditor::lineCount() const {
    return countBreaks(getPlainText()) + 1;
}

ParagraphFormat MemoryEditor::paragraphFormatOfLine(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= paragraphs_.size()) {
        return {};
    }
    return paragraphs_[static_cast<std::size_t>(line)];
}

ParagraphFormat MemoryEditor::paragraphFormat() const {
    return paragraphFormatOfLine(lineOf(selection_.start()));
}

void MemoryEditor::setParagraphs(const ParagraphFormat& format, bool alignment) {
    if (paragraphs_.empty()) {
        // The per-line table is filled with defaults on first use, one entry per line.
        paragraphs_.resize(static_cast<std::size_t>(lineCount()));
    }
    const int last = lineOf(selection_.end());
    // Every line from the selection's start to its end is changed, both included, and only the
    // chosen field changes; the other field keeps its value.
    for (int line = lineOf(selection_.start()); line <= last; ++line) {
        ParagraphFormat& p = paragraphs_[static_cast<std::size_t>(line)];
        if (alignment) {
            p.alignment = format.alignment;
        } else {
            p.bullet = format.bullet;
        }
    }
}

void MemoryEditor::setParagraphAlignment(Alignment alignment) {
    setParagraphs({alignment, false}, true);
}

void MemoryEditor::setParagraphBullet(bool on) {
    setParagraphs({Alignment::Left, on}, false);
}

CharFormat MemoryEditor::charFormatAt(int pos) const {
    if (pos < 0 || static_cast<std::size_t>(pos) >= formatOf_.size() ||
        formatOf_[static_cast<std::size_t>(pos)] < 0) {
        return defaultFormat_;
    }
    return formats_[static_cast<std::size_t>(formatOf_[static_cast<std::size_t>(pos)])];
}

CharFormat MemoryEditor::charFormat(FormatTarget target) const {
    if (target == FormatTarget::Default) {
        return defaultFormat_;
    }
    if (!selection_.empty()) {
        return charFormatAt(selection_.start());
    }
    // The format at the caret is the one of the character before it, or
    // at the start of a line the one after it.
    const int caret = selection_.caret;
    if (caret > 0 && byteAt(caret - 1) != '\n') {
        return charFormatAt(caret - 1);
    }
    return charFormatAt(caret);
}

int MemoryEditor::formatIndex(const CharFormat& format) {
    // The linear search makes equal formats share one index, so the table grows only when a new
    // combination is set.
    const auto it = std::find(formats_.begin(), formats_.end(), format);
    if (it != formats_.end()) {
        return static_cast<int>(it - formats_.begin());
    }
    formats_.push_back(format);
    return static_cast<int>(formats_.size()) - 1;
}

void MemoryEditor::setCharFormat(FormatTarget target, const CharFormat& format, unsigned fields) {
    if (target == FormatTarget::Default) {
        mergeCharFormat(defaultFormat_, format, fields);
        return;
    }
    if (selection_.empty()) {
        return;
    }
    if (formatOf_.empty()) {
        // The per-byte table is created filled with -1, so text outside the selection keeps the
        // default format.
        formatOf_.assign(text_.size(), -1);
    }
    for (int pos = selection_.start(); pos < selection_.end(); ++pos) {
        // Each byte merges into its own current format, so only `fields` change and the other
        // attributes of mixed text survive.
        CharFormat f = charFormatAt(pos);
        mergeCharFormat(f, format, fields);
        formatOf_[static_cast<std::size_t>(pos)] = formatIndex(f);
    }
}

} // namespace pelora
