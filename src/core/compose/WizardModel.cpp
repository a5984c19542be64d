#include "core/compose/WizardModel.hpp"

#include <algorithm>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/EntryLoader.hpp"
#include "core/compose/WizardMemory.hpp"
#include "core/editor/EditorModel.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

std::string g(const char* utf8) {
    return utf8ToGbk(utf8).value_or(std::string());
}

constexpr const char* kClearCaption = "清空确认";
constexpr const char* kClearQuestion = "真的清空已选段落列表吗？？";

std::string essayText(const LineList& opening, const LineList& middle, const LineList& closing) {
    return opening.text() + "\r\n" + middle.text() + "\r\n" + closing.text() + "\r\n";
}

std::vector<std::string> titlesOf(const std::vector<WizardPiece>& pieces) {
    std::vector<std::string> titles;
    titles.reserve(pieces.size());
    for (const WizardPiece& piece : pieces) {
        titles.push_back(piece.title);
    }
    return titles;
}

bool validRow(const std::vector<std::string>& rows, int row) {
    return row >= 0 && row < static_cast<int>(rows.size());
}

int firstRowOf(const std::vector<std::string>& rows, const std::string& title) {
    const auto it = std::find(rows.begin(), rows.end(), title);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// The subject of a piece: its title up to "：" (奶奶：勤劳的双手 is about
// 奶奶), in UTF-8; empty for a title without one.
std::string subjectOf(const std::string& title) {
    const std::string utf8 = gbkToUtf8Lossy(title);
    const std::size_t colon = utf8.find("：");
    return colon == std::string::npos ? std::string() : utf8.substr(0, colon);
}

// The one subject all the titles share, or empty when they have none or
// several.
std::string sharedSubject(const std::vector<std::string>& titles) {
    std::string shared;
    for (const std::string& title : titles) {
        const std::string subject = subjectOf(title);
        if (subject.empty() || (!shared.empty() && subject != shared)) {
            return std::string();
        }
        shared = subject;
    }
    return shared;
}

int firstRowOfSubject(const std::vector<std::string>& rows, const std::string& subject) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const std::string& row) { return subjectOf(row) == subject; });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Closes the progress window however the build ends.
class ProgressScope {
public:
    ProgressScope(WizardView& view, int maximum) : view_(view) { view_.beginProgress(maximum); }
    ~ProgressScope() { view_.endProgress(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    WizardView& view_;
};

} // namespace

WizardRequest WizardRequest::forSelection(WizardMode mode, const std::string& genre, const std::string& theme,
                                          const std::string& category) {
    WizardRequest r{mode, genre, theme, category, {}, {}};
    r.captionPrefix = g("写作向导 -- 作文体裁：") + genre + g(" -> 作文主题：") + theme +
                      g(" -> 作文分类：") + category + g(" -> 目前操作：选择");
    return r;
}

std::string WizardRequest::titleFor(const std::string& theme, const std::string& category) {
    return category == g("其它") || category == g("其他") ? theme : category;
}

std::string WizardModel::shortCaption() const {
    return g("写作向导 -- 目前操作：选择") + (page_ == 0 ? g("中段") : g("开头与结尾"));
}

std::string WizardModel::selectionLine() const {
    return g("作文体裁：") + request_.genre + g(" -> 作文主题：") + request_.theme + g(" -> 作文分类：") +
           request_.category;
}

LineList ArchiveEntrySource::load(const std::string& entryName) {
    return loadArchiveEntry(archive_, entryName);
}

WizardModel::WizardModel(const WizardRequest& request, EntrySource& source, WizardView& view,
                         WizardMemory& memory, EditorModel& editor)
    : request_(request), source_(source), view_(view), memory_(memory), editor_(editor),
      key_(WizardIndex::selectionKey(request.genre, request.theme, request.category)) {}

int WizardModel::progressPercent(int position, int maximum) {
    if (maximum <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(position) * 100 / maximum);
}

std::string WizardModel::progressCaption(int position, int maximum) {
    return "已经处理：" + std::to_string(progressPercent(position, maximum)) + "%";
}

template <typename Step> void WizardModel::guarded(Step&& step) {
    try {
        step();
    } catch (const Error& e) {
        view_.message(std::string(), e.what(), WizardView::Icon::Warning);
    }
}

// --- Creation and showing ---------------------------------------------------

void WizardModel::create() {
    guarded([&] { index_ = WizardIndex(source_.load(WizardIndex::entryName()), key_); });
    lists_[static_cast<int>(List::Available)].rows = titlesOf(index_.middles());
    availableClicked(0);
}

void WizardModel::show() {
    caption_ = request_.captionPrefix + g("中段");
    switch (request_.mode) {
    case WizardMode::Full:
        page_ = 0;
        action_ = Action::Next;
        break;
    case WizardMode::MiddleOnly: {
        page_ = 0;
        action_ = Action::ConfirmMiddle;
        // Only titles the index still lists can be built again.
        std::vector<std::string>& chosen = lists_[static_cast<int>(List::Chosen)].rows;
        chosen.clear();
        for (const std::string& title : memory_.middleTitles) {
            if (index_.findMiddle(title) >= 0 && firstRowOf(chosen, title) < 0) {
                chosen.push_back(title);
            }
        }
        updateAddEnabled();
        break;
    }
    case WizardMode::OpeningAndClosing: {
        page_ = 1;
        action_ = Action::ConfirmEnds;
        fillStartEndLists(memory_.middleTitles.lines());
        const LineList& remembered = memory_.openingClosingTitles;
        if (remembered.count() == 2) {
            for (const auto& [list, title] :
                 {std::pair{List::Openings, remembered.at(0)}, std::pair{List::Closings, remembered.at(1)}}) {
                ListState& state = lists_[static_cast<int>(list)];
                const int row = firstRowOf(state.rows, title);
                if (row >= 0) {
                    state.selected = row;
                }
            }
        }
        openingClicked(selectedRow(List::Openings));
        closingClicked(selectedRow(List::Closings));
        break;
    }
    }
}

void WizardModel::fillStartEndLists(const std::vector<std::string>& middles) {
    tipVisible_ = false;
    caption_ = request_.captionPrefix + g("开头与结尾");
    // Middles of one subject open and close with that subject's first ends.
    const std::string subject = sharedSubject(middles);
    for (List list : {List::Openings, List::Closings}) {
        ListState& state = lists_[static_cast<int>(list)];
        state.rows = titlesOf(pieces(list));
        const int ofSubject = subject.empty() ? -1 : firstRowOfSubject(state.rows, subject);
        state.selected = ofSubject >= 0 ? ofSubject : (state.rows.empty() ? -1 : 0);
    }
}

// --- Showing a paragraph -----------------------------------------------------

const std::vector<WizardPiece>& WizardModel::pieces(List list) const {
    switch (list) {
    case List::Openings:
        return index_.openings();
    case List::Closings:
        return index_.closings();
    case List::Available:
    case List::Chosen:
        break;
    }
    return index_.middles();
}

const std::vector<std::string>& WizardModel::rows(List list) const {
    return lists_[static_cast<int>(list)].rows;
}

int WizardModel::selectedRow(List list) const {
    return lists_[static_cast<int>(list)].selected;
}

const std::string& WizardModel::hint(List list) const {
    return lists_[static_cast<int>(list)].hint;
}

std::string WizardModel::selectedTitle(List list) const {
    const ListState& state = lists_[static_cast<int>(list)];
    return validRow(state.rows, state.selected) ? state.rows[static_cast<std::size_t>(state.selected)]
                                                : std::string();
}

void WizardModel::setSelectedRow(List list, int row) {
    ListState& state = lists_[static_cast<int>(list)];
    state.selected = validRow(state.rows, row) ? row : -1;
}

void WizardModel::showPiece(WizardView::Pane pane, const std::string& entry, std::string& shown) {
    if (entry == shown) {
        return;
    }
    guarded([&] {
        const LineList text = source_.load(entry);
        view_.setPaneText(pane, text.text());
        shown = entry;
    });
}

void WizardModel::availableClicked(int row) {
    ListState& state = lists_[static_cast<int>(List::Available)];
    if (!validRow(state.rows, row)) {
        return;
    }
    state.selected = row;
    updateAddEnabled();
    state.hint = state.rows[static_cast<std::size_t>(row)];
    showPiece(WizardView::Pane::Preview, index_.middles()[static_cast<std::size_t>(row)].entryName,
              shownParagraph_);
}

void WizardModel::chosenClicked(int row) {
    ListState& state = lists_[static_cast<int>(List::Chosen)];
    if (!validRow(state.rows, row)) {
        return;
    }
    state.selected = row;
    state.hint = state.rows[static_cast<std::size_t>(row)];
    deleteEnabled_ = true;
    const int piece = index_.findMiddle(state.hint);
    if (piece >= 0) {
        showPiece(WizardView::Pane::Preview, index_.middles()[static_cast<std::size_t>(piece)].entryName,
                  shownParagraph_);
    }
}

void WizardModel::openingClicked(int row) {
    ListState& state = lists_[static_cast<int>(List::Openings)];
    if (!validRow(state.rows, row)) {
        return;
    }
    state.selected = row;
    state.hint = state.rows[static_cast<std::size_t>(row)];
    showPiece(WizardView::Pane::Opening, index_.openings()[static_cast<std::size_t>(row)].entryName,
              shownStart_);
}

void WizardModel::closingClicked(int row) {
    ListState& state = lists_[static_cast<int>(List::Closings)];
    if (!validRow(state.rows, row)) {
        return;
    }
    state.selected = row;
    state.hint = state.rows[static_cast<std::size_t>(row)];
    showPiece(WizardView::Pane::Closing, index_.closings()[static_cast<std::size_t>(row)].entryName,
              shownEnd_);
}

// --- Editing the chosen list -------------------------------------------------

void WizardModel::updateAddEnabled() {
    addEnabled_ = selectedRow(List::Available) >= 0 &&
                  firstRowOf(rows(List::Chosen), selectedTitle(List::Available)) < 0;
}

void WizardModel::addSelected() {
    if (selectedRow(List::Available) < 0) {
        return;
    }
    const std::string title = selectedTitle(List::Available);
    ListState& chosen = lists_[static_cast<int>(List::Chosen)];
    const int row = firstRowOf(chosen.rows, title);
    if (row >= 0) {
        // Chosen already (a double click or a drop; 选择 is greyed): the
        // chosen list shows where it is.
        chosen.selected = row;
        chosen.hint = title;
        deleteEnabled_ = true;
        return;
    }
    chosen.rows.push_back(title);
    addEnabled_ = false;
}

void WizardModel::addClicked() {
    if (addEnabled_) {
        addSelected();
    }
}

void WizardModel::availableDoubleClicked() {
    addSelected();
}

void WizardModel::droppedOnChosen() {
    addSelected();
}

void WizardModel::removeSelected() {
    ListState& state = lists_[static_cast<int>(List::Chosen)];
    if (!validRow(state.rows, state.selected)) {
        return;
    }
    state.rows.erase(state.rows.begin() + state.selected);
    state.selected = -1;
    deleteEnabled_ = false;
    updateAddEnabled();
}

void WizardModel::deleteClicked() {
    removeSelected();
}

void WizardModel::chosenDeleteKey() {
    removeSelected();
}

void WizardModel::clearClicked() {
    if (view_.confirm(kClearCaption, kClearQuestion)) {
        ListState& state = lists_[static_cast<int>(List::Chosen)];
        state.rows.clear();
        state.selected = -1;
        updateAddEnabled();
    }
}

void WizardModel::chosenMoved(int from, int to) {
    std::vector<std::string>& chosen = lists_[static_cast<int>(List::Chosen)].rows;
    if (!validRow(chosen, from) || !validRow(chosen, to) || from == to) {
        return;
    }
    std::string title = std::move(chosen[static_cast<std::size_t>(from)]);
    chosen.erase(chosen.begin() + from);
    chosen.insert(chosen.begin() + to, std::move(title));
}

// --- Building and completing -------------------------------------------------

LineList WizardModel::buildMiddleText() {
    // Starts empty every time: a retry after a failure repeats nothing.
    LineList middle;
    const std::vector<std::string>& chosen = rows(List::Chosen);
    if (chosen.empty()) {
        return middle;
    }
    const int maximum = static_cast<int>(chosen.size()) - 1;
    ProgressScope progress(view_, maximum);
    for (int i = 0; i <= maximum; ++i) {
        view_.setProgress(i, progressCaption(i, maximum));
        const int piece = index_.findMiddle(chosen[static_cast<std::size_t>(i)]);
        if (piece < 0) {
            throw ArchiveError(std::string(archive_msg::kNoSuchFile));
        }
        for (const std::string& line :
             source_.load(index_.middles()[static_cast<std::size_t>(piece)].entryName)) {
            middle.add(line);
        }
        middle.add(std::string());
    }
    return middle;
}

void WizardModel::nextClicked() {
    if (action_ == Action::Next) {
        page_ = 1;
        fillStartEndLists(rows(List::Chosen));
        openingClicked(selectedRow(List::Openings));
        closingClicked(selectedRow(List::Closings));
        action_ = Action::Finish;
        return;
    }
    if (action_ != Action::Finish || finished_) {
        return;
    }
    guarded([&] {
        const LineList middle = buildMiddleText();
        const LineList opening = LineList::fromText(view_.paneText(WizardView::Pane::Opening));
        const LineList closing = LineList::fromText(view_.paneText(WizardView::Pane::Closing));
        if (!finish(opening, middle, closing)) {
            return;
        }
        memory_.middleText = middle;
        memory_.openingText = opening;
        memory_.closingText = closing;
        memory_.middleTitles = LineList(rows(List::Chosen));
        memory_.openingClosingTitles = LineList{selectedTitle(List::Openings), selectedTitle(List::Closings)};
    });
}

void WizardModel::confirmMiddleClicked() {
    if (action_ != Action::ConfirmMiddle || finished_) {
        return;
    }
    guarded([&] {
        const LineList middle = buildMiddleText();
        if (!finish(memory_.openingText, middle, memory_.closingText)) {
            return;
        }
        memory_.middleText = middle;
        memory_.middleTitles = LineList(rows(List::Chosen));
    });
}

void WizardModel::confirmEndsClicked() {
    if (action_ != Action::ConfirmEnds || finished_) {
        return;
    }
    const LineList opening = LineList::fromText(view_.paneText(WizardView::Pane::Opening));
    const LineList closing = LineList::fromText(view_.paneText(WizardView::Pane::Closing));
    if (!finish(opening, memory_.middleText, closing)) {
        return;
    }
    memory_.openingText = opening;
    memory_.closingText = closing;
    memory_.openingClosingTitles = LineList{selectedTitle(List::Openings), selectedTitle(List::Closings)};
}

bool WizardModel::finish(const LineList& opening, const LineList& middle, const LineList& closing) {
    if (editor_.holdsOwnWriting() && !view_.confirmReplacingWriting()) {
        return false;
    }
    if (request_.title.empty()) {
        editor_.setPlainText(essayText(opening, middle, closing));
    } else {
        // The text and its centred title are one step for undo.
        editor_.beginEditGroup();
        editor_.setPlainText(request_.title + "\r\n\r\n" + essayText(opening, middle, closing));
        editor_.setSelection(0, 0);
        editor_.setParagraphAlignment(Alignment::Center);
        editor_.endEditGroup();
    }
    editor_.markFilled();
    finished_ = true;
    return true;
}

} // namespace pelora
