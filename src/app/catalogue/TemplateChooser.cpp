#include "app/catalogue/TemplateChooser.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QStatusTipEvent>

#include "app/editor/RichEditor.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/ArchiveError.hpp"

namespace pelora {

TemplateChooser::TemplateChooser(VyVP& archive, RichEditor* editor, const TemplateControls& controls,
                                 const QString& caption, QObject* parent)
    : QObject(parent), archive_(archive), editor_(editor), controls_(controls), caption_(caption) {
    // A row chosen with the keyboard; the mouse's choice comes through the
    // window's templateChosen.
    controls_.list->installEventFilter(this);
}

bool TemplateChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.list) {
        if (event->type() == QEvent::KeyPress) {
            keyRow_ = controls_.list->currentRow();
        } else if (event->type() == QEvent::KeyRelease && keyRow_ != controls_.list->currentRow()) {
            keyRow_ = controls_.list->currentRow();
            if (keyRow_ >= 0) {
                chooseTemplate(keyRow_);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TemplateChooser::chooseTemplate(int row) {
    QListWidgetItem* item = controls_.list->item(row);
    if (item == nullptr) {
        return;
    }
    const TemplateChoice choice{toGbk(controls_.genre->currentText()), toGbk(controls_.theme->currentText()),
                                toGbk(controls_.category->currentText()), toGbk(item->text())};
    if (editor_->holdsOwnWriting() && !confirmReplacingWriting(controls_.list->window(), caption_)) {
        showWrittenRow(choice);
        return;
    }
    // The hint's four lines; the status bar has room for one.
    QString hint = fromGbk(TemplateMode::hint(choice));
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    controls_.list->setToolTip(hint);
    const QString statusTip = QString(hint).replace(QLatin1Char('\n'), QStringLiteral("  "));
    controls_.list->setStatusTip(statusTip);
    // The status bar took the list's hint when the pointer came over it and
    // keeps it while the pointer stays: it shows the new one now.
    QStatusTipEvent tip(statusTip);
    QCoreApplication::sendEvent(controls_.list, &tip);
    try {
        mode_.choose(archive_, choice, *editor_);
        written_ = choice;
    } catch (const Error& e) {
        Prompter::current().message(controls_.list->window(), caption_, QString::fromUtf8(e.what()),
                                    Prompter::Icon::Warning);
    }
}

// The pupil kept the text: the list marks the template last written again
// (none when it was one of another category), not the one refused.
void TemplateChooser::showWrittenRow(const TemplateChoice& refused) {
    int row = -1;
    if (written_ && written_->genre == refused.genre && written_->theme == refused.theme &&
        written_->category == refused.category) {
        const QList<QListWidgetItem*> found =
            controls_.list->findItems(fromGbk(written_->templateName), Qt::MatchExactly);
        row = found.isEmpty() ? -1 : controls_.list->row(found.first());
    }
    const QSignalBlocker block(controls_.list);
    if (row < 0) {
        controls_.list->clearSelection();
    }
    controls_.list->setCurrentRow(row);
    keyRow_ = row;
}

} // namespace pelora
