#include "core/tools/TextBrowser.hpp"

#include <algorithm>

#include "core/base/Records.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

const std::string kEmpty;

std::string gbkOf(std::string_view utf8) {
    return utf8ToGbk(utf8).value_or(std::string());
}

} // namespace

TextBrowser::TextBrowser(BrowserKind kind) : info_(&browserKind(kind)), hint_(info_->firstHint) {
    fields_.resize(static_cast<std::size_t>(info_->fieldCount));
}

void TextBrowser::load(const LineList& lines) {
    fields_ = splitColumns(lines, info_->fieldCount);
    count_ = lines.count();
    matcher_.clear();
    matcherBuilt_ = false;
    partMatcher_.clear();
    partMatcherField_ = -1;
    shown_ = -1;
    nextEnabled_ = false;
    rows_.showAll(count_);
    mode_ = 0;
    position_ = 0;
}

const std::string& TextBrowser::field(int record, int field) const {
    if (record < 0 || record >= count_ || field < 0 || field >= info_->fieldCount) {
        return kEmpty;
    }
    return fields_[static_cast<std::size_t>(field)][static_cast<std::size_t>(record)];
}

std::string_view TextBrowser::modeCaption(int mode) const {
    if (mode == fullTextMode()) {
        return kBrowserFullTextCaption;
    }
    return mode >= 0 && mode < fullTextMode() ? info_->modes[static_cast<std::size_t>(mode)].caption
                                              : std::string_view{};
}

void TextBrowser::setMode(int mode) {
    if (mode < 0 || mode >= modeCount()) {
        return;
    }
    mode_ = mode;
    position_ = 0;
    if (mode == fullTextMode()) {
        hint_ = info_->fullTextHint;
        narrow();
    } else {
        hint_ = info_->modes[static_cast<std::size_t>(mode)].hint;
        rows_.showAll(count_);
    }
}

void TextBrowser::keywordChanged(std::string_view keyword) {
    keyword_ = keyword;
    position_ = 0;
    nextEnabled_ = false;
    if (mode_ == fullTextMode()) {
        narrow();
    }
}

void TextBrowser::narrow() {
    if (!matcherBuilt_) {
        for (int r = 0; r < count_; ++r) {
            matcher_.beginRecord();
            for (const auto& column : fields_) {
                matcher_.addField(column[static_cast<std::size_t>(r)]);
            }
        }
        matcherBuilt_ = true;
    }
    if (TextMatcher::normalise(keyword_).empty()) {
        rows_.showAll(count_);
    } else {
        rows_.narrowTo(matcher_.find(keyword_));
    }
}

TextBrowser::Outcome TextBrowser::find(std::string_view keyword, bool next) {
    if (mode_ == kNoMode || count_ == 0) {
        return {};
    }
    position_ = next ? position_ + 1 : 0;
    return mode_ == fullTextMode() ? findInRows(keyword) : findExact(keyword);
}

TextBrowser::Outcome TextBrowser::findExact(std::string_view keyword) {
    const BrowserMode& mode = info_->modes[static_cast<std::size_t>(mode_)];
    const auto& searched = fields_[static_cast<std::size_t>(mode.field)];
    for (int k = position_; k < count_; ++k) {
        position_ = k;
        if (searched[static_cast<std::size_t>(k)] == keyword) {
            show(k);
            nextEnabled_ = true;
            return {k, false};
        }
    }
    if (mode.partsToo) {
        // The positions after the records count the records holding the
        // text as a part, so "下一个" goes on through them.
        const std::vector<int> holding = holdingAsAPart(mode.field, keyword);
        const int end = count_ + static_cast<int>(holding.size());
        for (int k = std::max(position_, count_); k < end; ++k) {
            position_ = k;
            const int record = holding[static_cast<std::size_t>(k - count_)];
            show(record);
            nextEnabled_ = true;
            return {record, false};
        }
    }
    // The scan ran to the end; also "下一个" after a match on the last
    // record, where it has nothing left to scan.
    position_ = 0;
    nextEnabled_ = false;
    return {-1, !recordZeroHoldsEverywhere(keyword)};
}

std::vector<int> TextBrowser::holdingAsAPart(int field, std::string_view keyword) {
    if (TextMatcher::normalise(keyword).empty()) {
        return {};
    }
    const auto& searched = fields_[static_cast<std::size_t>(field)];
    if (partMatcherField_ != field) {
        partMatcher_.clear();
        for (const std::string& text : searched) {
            partMatcher_.beginRecord();
            partMatcher_.addField(text);
        }
        partMatcherField_ = field;
    }
    std::vector<int> holding = partMatcher_.find(keyword);
    std::erase_if(holding, [&](int r) { return searched[static_cast<std::size_t>(r)] == keyword; });
    return holding;
}

bool TextBrowser::recordZeroHoldsEverywhere(std::string_view keyword) const {
    for (const BrowserMode& m : info_->modes) {
        if (field(0, m.field) != keyword) {
            return false;
        }
    }
    return true;
}

TextBrowser::Outcome TextBrowser::findInRows(std::string_view keyword) {
    if (keyword != keyword_) {
        keyword_ = keyword;
        narrow();
    }
    if (position_ < rows_.rowCount()) {
        const int record = rows_.recordAt(position_);
        show(record);
        nextEnabled_ = true;
        return {record, false};
    }
    position_ = 0;
    nextEnabled_ = false;
    return {-1, true};
}

const std::string& TextBrowser::rowText(int row) const {
    return field(rows_.recordAt(row), info_->listField);
}

void TextBrowser::show(int record) {
    shown_ = record >= 0 && record < count_ ? record : -1;
}

std::string TextBrowser::listHint(int record) const {
    std::string hint;
    for (const BrowserHintLine& line : info_->listHint) {
        if (!hint.empty()) {
            hint += "\r\n";
        }
        hint += gbkOf(line.label) + field(record, line.field);
    }
    return hint;
}

std::string TextBrowser::insertion() const {
    if (shown_ < 0) {
        return {};
    }
    std::string text = field(shown_, info_->textBox.field);
    if (info_->sourceField >= 0 && !text.empty()) {
        // A space, two em dashes (A1AA) and a space.
        text += " \xA1\xAA\xA1\xAA ";
        text += field(shown_, info_->sourceField);
    }
    return text;
}

} // namespace pelora
