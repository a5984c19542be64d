// One browser of classical texts (see BrowserKinds.hpp for the four kinds):
// the records of the kind's data file, found by an exact title, author or
// source ("查找" from the first record, "下一个" after the last match), or, in
// the last mode, narrowed at each keystroke to the records holding the typed
// text anywhere.
//
// The browser holds all the window's state: mode, search position, whether
// "下一个" is available, the rows the list shows and the shown record. Data
// texts are GBK; the kind's captions and hints are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/LineList.hpp"
#include "core/tools/BrowserKinds.hpp"
#include "core/tools/TextMatcher.hpp"

namespace pelora {

class TextBrowser : public ListSource {
public:
    static constexpr int kNoMode = -1;

    explicit TextBrowser(BrowserKind kind);
    const BrowserKindInfo& info() const { return *info_; }

    // Splits every line into the kind's fields and selects mode 0.
    void load(const LineList& lines);
    int count() const { return count_; }
    // Field `field` of record `record` (GBK).
    const std::string& field(int record, int field) const;

    // The exact modes of the kind, then the full-text mode.
    int modeCount() const { return static_cast<int>(info_->modes.size()) + 1; }
    int fullTextMode() const { return static_cast<int>(info_->modes.size()); }
    std::string_view modeCaption(int mode) const;
    int mode() const { return mode_; }
    // Search position 0 and the mode's hint; "下一个" keeps its state.
    void setMode(int mode);
    // The hint line under the modes.
    std::string_view hint() const { return hint_; }

    int searchPosition() const { return position_; }
    bool nextEnabled() const { return nextEnabled_; }

    // The search text changed: search position 0, "下一个" disabled, and in
    // the full-text mode the rows narrow to the records holding the text.
    void keywordChanged(std::string_view keyword);

    struct Outcome {
        int record = -1;        // the record found and shown, or -1
        bool endOfScan = false; // show kBrowserEndOfScan
        bool operator==(const Outcome&) const = default;
    };
    // "查找" (next = false) or "下一个" (next = true) with the search text.
    // In the exact modes, records whose searched field equals the text byte
    // for byte; in a mode that takes parts too, after these the records
    // whose field holds the text (spaces, punctuation and letter case left
    // out), each in file order; in the full-text mode, the rows one after
    // the other.
    Outcome find(std::string_view keyword, bool next);

    const RecordRows& rows() const { return rows_; }
    int rowCount() const override { return rows_.rowCount(); }
    const std::string& rowText(int row) const override;

    int shown() const { return shown_; }
    void show(int record);
    // The list's hint for a record: its labelled lines joined by CR LF.
    std::string listHint(int record) const;
    // What "确定" puts into the composition for the shown record: its text,
    // and for the sayings " —— " and the source after it. Empty when nothing
    // is shown (or a saying is empty).
    std::string insertion() const;

private:
    Outcome findExact(std::string_view keyword);
    Outcome findInRows(std::string_view keyword);
    void narrow();
    bool recordZeroHoldsEverywhere(std::string_view keyword) const;
    std::vector<int> holdingAsAPart(int field, std::string_view keyword);

    const BrowserKindInfo* info_;
    std::vector<std::vector<std::string>> fields_;
    int count_ = 0;
    int mode_ = kNoMode;
    std::string_view hint_;
    int position_ = 0;
    bool nextEnabled_ = false;
    int shown_ = -1;
    std::string keyword_;
    TextMatcher matcher_;
    bool matcherBuilt_ = false;
    // The searched field alone, for the modes that take parts.
    TextMatcher partMatcher_;
    int partMatcherField_ = -1;
    RecordRows rows_;
};

} // namespace pelora
