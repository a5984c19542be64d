#include "app/compose/WizardDialog.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>

#include "app/compose/ChoiceList.hpp"
#include "app/compose/ListDragController.hpp"
#include "app/compose/ProgressWindow.hpp"
#include "app/compose/RowTransfer.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "core/editor/EditorModel.hpp"
#include "core/editor/GbkUtf16.hpp"

namespace pelora {
namespace {

using List = WizardModel::List;
using Action = WizardModel::Action;

// Replaces the rows and the selection of `list` when they differ from the
// model's, without the list's signals.
void mirror(ChoiceList* list, const std::vector<std::string>& rows, int selected, const std::string& hint) {
    QStringList texts;
    texts.reserve(static_cast<int>(rows.size()));
    for (const std::string& row : rows) {
        texts.append(fromGbk(row));
    }
    const QSignalBlocker block(list);
    bool same = list->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i) {
        same = list->item(i)->text() == texts.at(i);
    }
    if (!same) {
        list->clear();
        list->addItems(texts);
    }
    if (list->selectedRow() != selected || (selected < 0 && list->currentRow() >= 0)) {
        list->selectRow(selected);
    }
    list->setToolTip(fromGbk(hint));
}

} // namespace

bool WizardDialog::open(const WindowContext& context, const WizardRequest& request, WizardMemory& memory) {
    WizardDialog dialog(context, request, memory);
    centreOver(&dialog, context.owner);
    runDialog(dialog);
    const bool written = dialog.written();
    context.editor->takeFocus();
    return written;
}

WizardDialog::WizardDialog(const WindowContext& context, const WizardRequest& request, WizardMemory& memory)
    : QDialog(context.owner), context_(context),
      source_(std::make_unique<ArchiveEntrySource>(*context.archive)) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(songFont(12));
    setFixedSize(kClientWidth, kSelectionLineHeight + kClientHeight);
    buildPages();
    chosenDrag_ = new ListDragController(this);
    chosenDrag_->setObjectName(QStringLiteral("ZWSDrag"));
    chosenDrag_->setList(chosen_);
    transfer_ = new RowTransfer(available_, chosen_, this);
    WizardView& view = *this;
    model_ = std::make_unique<WizardModel>(request, *source_, view, memory, *context.editor);
    connectControls();
    run([this] { model_->create(); });
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::connectControls() {
    connect(available_, &ChoiceList::rowChosen, this,
            [this](int row) { run([&] { model_->availableClicked(row); }); });
    connect(available_, &QListWidget::itemDoubleClicked, this,
            [this] { run([this] { model_->availableDoubleClicked(); }); });
    connect(chosen_, &ChoiceList::rowChosen, this,
            [this](int row) { run([&] { model_->chosenClicked(row); }); });
    connect(chosen_, &ChoiceList::deletePressed, this,
            [this] { run([this] { model_->chosenDeleteKey(); }); });
    connect(openings_, &ChoiceList::rowChosen, this,
            [this](int row) { run([&] { model_->openingClicked(row); }); });
    connect(closings_, &ChoiceList::rowChosen, this,
            [this](int row) { run([&] { model_->closingClicked(row); }); });
    for (const List list : {List::Available, List::Chosen, List::Openings, List::Closings}) {
        ChoiceList* widget = listOf(list);
        connect(widget, &QListWidget::itemSelectionChanged, this,
                [this, list, widget] { model_->setSelectedRow(list, widget->selectedRow()); });
    }
    connect(chosenDrag_, &ListDragController::itemMoved, this,
            [this](int from, int to) { model_->chosenMoved(from, to); });
    connect(transfer_, &RowTransfer::dropped, this, [this] { run([this] { model_->droppedOnChosen(); }); });

    connect(addButton_, &QPushButton::clicked, this, [this] { run([this] { model_->addClicked(); }); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { run([this] { model_->deleteClicked(); }); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { run([this] { model_->clearClicked(); }); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { run([this] { model_->nextClicked(); }); });
    connect(confirmMiddleButton_, &QPushButton::clicked, this,
            [this] { run([this] { model_->confirmMiddleClicked(); }); });
    connect(confirmEndsButton_, &QPushButton::clicked, this,
            [this] { run([this] { model_->confirmEndsClicked(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, &WizardDialog::reject);
}

template <typename Handler> void WizardDialog::run(Handler&& handler) {
    handler();
    refresh();
}

ChoiceList* WizardDialog::listOf(List list) const {
    switch (list) {
    case List::Chosen:
        return chosen_;
    case List::Openings:
        return openings_;
    case List::Closings:
        return closings_;
    case List::Available:
        break;
    }
    return available_;
}

void WizardDialog::refresh() {
    setWindowTitle(fromGbk(model_->shortCaption()));
    selectionLine_->setText(fromGbk(model_->selectionLine()));
    pages_->setCurrentIndex(model_->page());
    tip_->setVisible(model_->tipVisible());
    addButton_->setEnabled(model_->addEnabled());
    deleteButton_->setEnabled(model_->deleteEnabled());
    const Action action = model_->action();
    if (action == Action::Finish) {
        nextButton_->setText(QStringLiteral("完成(&F)"));
        nextButton_->setToolTip(QStringLiteral("完成写作过程，按所选段落次序生成作文"));
    }
    nextButton_->setVisible(action == Action::Next || action == Action::Finish);
    confirmMiddleButton_->setVisible(action == Action::ConfirmMiddle);
    confirmEndsButton_->setVisible(action == Action::ConfirmEnds);
    for (const List list : {List::Available, List::Chosen, List::Openings, List::Closings}) {
        mirror(listOf(list), model_->rows(list), model_->selectedRow(list), model_->hint(list));
    }
    if (model_->finished()) {
        accept();
    }
}

void WizardDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        run([this] { model_->show(); });
    }
}

// While the middle is built the wizard cannot be closed.
void WizardDialog::reject() {
    if (!busy_) {
        QDialog::reject();
    }
}

void WizardDialog::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// --- What the model needs of the window --------------------------------------

QTextEdit* WizardDialog::pane(Pane pane) const {
    switch (pane) {
    case Pane::Opening:
        return openingPane_;
    case Pane::Closing:
        return closingPane_;
    case Pane::Preview:
        break;
    }
    return preview_;
}

void WizardDialog::setPaneText(Pane which, const std::string& text) {
    pane(which)->setPlainText(QString::fromStdU16String(gbkToUtf16(text)));
}

// The pane's text as the editor converts it: every paragraph and line
// break (Shift+Enter) a CR LF, no character lost.
std::string WizardDialog::paneText(Pane which) const {
    return utf16ToGbk(pane(which)->document()->toRawText().toStdU16String());
}

void WizardDialog::message(const std::string& caption, const std::string& text, Icon icon) {
    Prompter::current().message(this, caption.empty() ? context_.appTitle : QString::fromStdString(caption),
                                QString::fromStdString(text),
                                icon == Icon::Question ? Prompter::Icon::Question : Prompter::Icon::Warning);
}

bool WizardDialog::confirm(const std::string& caption, const std::string& text) {
    return Prompter::current().questionWithDefault(this, QString::fromStdString(caption),
                                                   QString::fromStdString(text),
                                                   Prompter::Answer::No) == Prompter::Answer::Yes;
}

bool WizardDialog::confirmReplacingWriting() {
    return pelora::confirmReplacingWriting(this, context_.appTitle);
}

void WizardDialog::beginProgress(int maximum) {
    busy_ = true;
    content_->setEnabled(false);
    progress_ = new ProgressWindow(this);
    progress_->setMaximum(maximum);
    progress_->setPosition(0, QString::fromStdString(WizardModel::progressCaption(0, maximum)));
    centreOver(progress_, this);
    progress_->show();
}

void WizardDialog::setProgress(int position, const std::string& caption) {
    QCoreApplication::processEvents();
    if (progress_ != nullptr) {
        progress_->setPosition(position, QString::fromStdString(caption));
    }
}

void WizardDialog::endProgress() {
    content_->setEnabled(true);
    if (progress_ != nullptr) {
        progress_->finish();
        delete progress_;
        progress_ = nullptr;
    }
    busy_ = false;
}

} // namespace pelora
