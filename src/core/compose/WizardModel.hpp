// The automatic writing wizard without its window: the lists of available,
// chosen, opening and closing paragraphs, the two pages, the buttons' state
// and every handler of the window as a method. The window mirrors this
// state after each call; what the model needs of the window (the three
// text panes, message boxes, the progress window) is WizardView.
//
// Modes: Full (page 0 "中段", then page 1 "开头与结尾", then the essay),
// MiddleOnly (page 0 only: a new middle between the remembered opening and
// closing), OpeningAndClosing (page 1 only: a new opening and closing
// around the remembered middle).
//
// The essay: the title and an empty line when the request has a title, the
// opening lines, an empty line, each middle paragraph followed by an empty
// line, one more empty line, the closing lines, an empty line. It replaces
// the editor's content as one undo step; the title is centred.
//
// Titles, entry names, pane texts and captions are GBK; the texts of
// messages are UTF-8, as the core's errors are.
#pragma once

#include <string>
#include <vector>

#include "core/base/LineList.hpp"
#include "core/compose/WizardIndex.hpp"

namespace pelora {

class EditorModel;
class VyVP;
struct WizardMemory;

// Which button opened the wizard: 开始自动写作文, 文章中段, 文章开头与结尾.
enum class WizardMode { Full = 1, MiddleOnly = 2, OpeningAndClosing = 3 };

struct WizardRequest {
    WizardMode mode = WizardMode::Full;
    // As the automatic-mode selectors show them (category 其它, not 其他).
    std::string genre;
    std::string theme;
    std::string category;
    // "写作向导 -- 作文体裁：… -> 作文主题：… -> 作文分类：… -> 目前操作：选择";
    // the caption is this followed by the page's name.
    std::string captionPrefix;
    // The essay's first line, centred, which the pupil changes in the
    // editor as they like; empty for none.
    std::string title;

    // A request with the caption prefix made from the three selector texts
    // (and no title).
    static WizardRequest forSelection(WizardMode mode, const std::string& genre, const std::string& theme,
                                      const std::string& category);
    // The title an essay of the selection starts with: the category's name,
    // or for 其它 the theme's.
    static std::string titleFor(const std::string& theme, const std::string& category);
};

// Reads one library entry as lines (extract, load, delete). Throws
// pelora::Error with the reader's message.
class EntrySource {
public:
    virtual ~EntrySource() = default;
    virtual LineList load(const std::string& entryName) = 0;
};

class ArchiveEntrySource : public EntrySource {
public:
    explicit ArchiveEntrySource(VyVP& archive) : archive_(archive) {}
    LineList load(const std::string& entryName) override;

private:
    VyVP& archive_;
};

class WizardView {
public:
    enum class Pane { Preview, Opening, Closing };
    enum class Icon { Warning, Question };

    virtual ~WizardView() = default;

    virtual void setPaneText(Pane pane, const std::string& text) = 0;
    virtual std::string paneText(Pane pane) const = 0;

    // A message box; an empty caption stands for the application title.
    virtual void message(const std::string& caption, const std::string& text, Icon icon) = 0;
    // Yes/No with No as the default button; true for Yes.
    virtual bool confirm(const std::string& caption, const std::string& text) = 0;
    // Before the essay replaces the pupil's own writing in the editor: true
    // to replace it, false to keep it (the wizard stays open).
    virtual bool confirmReplacingWriting() = 0;

    // The progress window over the disabled wizard: shown with the gauge's
    // maximum, moved once per paragraph (pending window events are handled
    // first), and closed (the wizard enabled again) on success and failure.
    virtual void beginProgress(int maximum) = 0;
    virtual void setProgress(int position, const std::string& caption) = 0;
    virtual void endProgress() = 0;
};

class WizardModel {
public:
    enum class List { Available, Chosen, Openings, Closings };
    enum class Action { None, Next, Finish, ConfirmMiddle, ConfirmEnds };

    WizardModel(const WizardRequest& request, EntrySource& source, WizardView& view, WizardMemory& memory,
                EditorModel& editor);

    // The progress window's caption for a gauge position: "已经处理：" + the
    // percentage, truncated, + "%"; 0 when the maximum is 0 (UTF-8).
    static int progressPercent(int position, int maximum);
    static std::string progressCaption(int position, int maximum);

    // Window creation: reads the index, lists the available middle
    // paragraphs and shows the first one. A reader error is shown and
    // leaves the lists empty.
    void create();
    // The window is shown: caption and the mode's set-up.
    void show();

    // A click on a row of a list, or a keyboard move to it: selects the row
    // and shows its paragraph (loaded again only when it is not the one
    // shown already).
    void availableClicked(int row);
    void chosenClicked(int row);
    void openingClicked(int row);
    void closingClicked(int row);
    // A selection made by the window without a click (after a drop).
    void setSelectedRow(List list, int row);

    // 选择 (when enabled), a double click in the available list, a drop of
    // an available row on the chosen list: appends the selected paragraph.
    void addClicked();
    void availableDoubleClicked();
    void droppedOnChosen();
    // 删除 and the Delete key in the chosen list.
    void deleteClicked();
    void chosenDeleteKey();
    // 清空, after confirmation.
    void clearClicked();
    // A chosen row moved by dragging (or Ctrl+Up/Down) in the window.
    void chosenMoved(int from, int to);

    // 下一步 > / 完成(&F), 确定(&O) of the middle, 确定(&O) of the ends.
    void nextClicked();
    void confirmMiddleClicked();
    void confirmEndsClicked();

    // Window state. The action button is hidden until the window is shown.
    int page() const { return page_; }
    Action action() const { return action_; }
    const std::string& caption() const { return caption_; }
    // The caption in the two parts a narrow window shows: its title
    // "写作向导 -- 目前操作：选择" + the page's name, and the selection
    // "作文体裁：… -> 作文主题：… -> 作文分类：…" on a line of its own.
    std::string shortCaption() const;
    std::string selectionLine() const;
    bool tipVisible() const { return tipVisible_; }
    bool addEnabled() const { return addEnabled_; }
    bool deleteEnabled() const { return deleteEnabled_; }
    const std::vector<std::string>& rows(List list) const;
    int selectedRow(List list) const;
    const std::string& hint(List list) const;
    // The essay has been written: the window closes.
    bool finished() const { return finished_; }

    // The middle text of the chosen paragraphs (`BuildMiddleText`), each
    // paragraph's lines followed by an empty line. Throws the reader's
    // error after closing the progress window.
    LineList buildMiddleText();

private:
    const std::vector<WizardPiece>& pieces(List list) const;
    void select(List list, int row);
    void showPiece(WizardView::Pane pane, const std::string& entry, std::string& shown);
    // Fills the openings and closings and selects the first of the subject
    // the chosen middles share, or the first rows.
    void fillStartEndLists(const std::vector<std::string>& middles);
    void addSelected();
    void removeSelected();
    // 选择 is enabled for a selected paragraph that is not chosen yet.
    void updateAddEnabled();
    std::string selectedTitle(List list) const;
    // Writes the essay into the editor, after the question when it holds
    // the pupil's own writing; false when the pupil keeps it.
    bool finish(const LineList& opening, const LineList& middle, const LineList& closing);
    // Runs `step`; a reader error is shown and ends the handler.
    template <typename Step> void guarded(Step&& step);

    WizardRequest request_;
    EntrySource& source_;
    WizardView& view_;
    WizardMemory& memory_;
    EditorModel& editor_;
    std::string key_;
    WizardIndex index_;

    struct ListState {
        std::vector<std::string> rows;
        int selected = -1;
        std::string hint;
    };
    ListState lists_[4];
    std::string shownParagraph_;
    std::string shownStart_;
    std::string shownEnd_;
    int page_ = 0;
    Action action_ = Action::None;
    std::string caption_;
    bool tipVisible_ = true;
    bool addEnabled_ = true;
    bool deleteEnabled_ = false;
    bool finished_ = false;
};

} // namespace pelora
