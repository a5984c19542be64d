// The automatic writing wizard `TForm2`: page 0 "中段" (available middle
// paragraphs, their preview, the chosen ones in order), page 1 "开头与结尾"
// (the opening and closing panes and their lists), the tip lines and the
// action buttons. Pages change only by the buttons, never back. The
// behaviour is WizardModel's; this window maps the controls' events to its
// handlers and shows its state after each one.
#pragma once

#include <QDialog>
#include <memory>

#include "app/shell/WindowContext.hpp"
#include "core/compose/WizardModel.hpp"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace pelora {

class ChoiceList;
class ListDragController;
class ProgressWindow;
class RowTransfer;
struct WizardMemory;

class WizardDialog : public QDialog, private WizardView {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 615;
    static constexpr int kClientHeight = 410;
    // The line above the pages that names the selection: the caption in
    // full is wider than the window's title bar.
    static constexpr int kSelectionLineHeight = 22;

    // Opens the wizard modally, centred over the context's owner, for the
    // request; on completion the essay replaces the editor's content (one
    // undo step) and `memory` holds the new choices. The editor takes the
    // focus afterwards. Returns whether the essay was written.
    static bool open(const WindowContext& context, const WizardRequest& request, WizardMemory& memory);
    using QDialog::open;

    // Reads the index and lists the middle paragraphs (a reader error is
    // shown). The context's archive and editor must be set.
    WizardDialog(const WindowContext& context, const WizardRequest& request, WizardMemory& memory);
    ~WizardDialog() override;

    bool written() const { return model_->finished(); }
    const WizardModel& model() const { return *model_; }

    // The controls, for tests.
    QStackedWidget* pages() const { return pages_; }
    ChoiceList* availableList() const { return available_; }
    ChoiceList* chosenList() const { return chosen_; }
    ChoiceList* openingList() const { return openings_; }
    ChoiceList* closingList() const { return closings_; }
    QTextEdit* previewPane() const { return preview_; }
    QTextEdit* openingPane() const { return openingPane_; }
    QTextEdit* closingPane() const { return closingPane_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* nextButton() const { return nextButton_; }
    QPushButton* confirmMiddleButton() const { return confirmMiddleButton_; }
    QPushButton* confirmEndsButton() const { return confirmEndsButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QLabel* tipLabel() const { return tip_; }
    QLabel* selectionLabel() const { return selectionLine_; }
    ListDragController* chosenDrag() const { return chosenDrag_; }
    ProgressWindow* progressWindow() const { return progress_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // WizardView
    void setPaneText(Pane pane, const std::string& text) override;
    std::string paneText(Pane pane) const override;
    void message(const std::string& caption, const std::string& text, Icon icon) override;
    bool confirm(const std::string& caption, const std::string& text) override;
    bool confirmReplacingWriting() override;
    void beginProgress(int maximum) override;
    void setProgress(int position, const std::string& caption) override;
    void endProgress() override;

    void buildPages();
    void buildMiddlePage(QWidget* page);
    void buildEndsPage(QWidget* page);
    void buildBottom();
    void connectControls();
    // Runs a handler of the model, then shows the model's state.
    template <typename Handler> void run(Handler&& handler);
    void refresh();
    QTextEdit* pane(Pane pane) const;
    ChoiceList* listOf(WizardModel::List list) const;

    WindowContext context_;
    std::unique_ptr<EntrySource> source_;
    std::unique_ptr<WizardModel> model_;
    bool shownOnce_ = false;
    bool busy_ = false;

    QWidget* content_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ChoiceList* available_ = nullptr;
    ChoiceList* chosen_ = nullptr;
    ChoiceList* openings_ = nullptr;
    ChoiceList* closings_ = nullptr;
    QTextEdit* preview_ = nullptr;
    QTextEdit* openingPane_ = nullptr;
    QTextEdit* closingPane_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* confirmMiddleButton_ = nullptr;
    QPushButton* confirmEndsButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* tip_ = nullptr;
    QLabel* selectionLine_ = nullptr;
    ListDragController* chosenDrag_ = nullptr;
    RowTransfer* transfer_ = nullptr;
    ProgressWindow* progress_ = nullptr;
};

} // namespace pelora
