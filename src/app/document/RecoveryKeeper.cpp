#include "app/document/RecoveryKeeper.hpp"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <chrono>
#include <memory>
#include <utility>

#include "app/document/RichTextAdapter.hpp"
#include "app/shell/GbkText.hpp"
#include "core/base/Error.hpp"
#include "core/base/System.hpp"
#include "core/document/RtfWriter.hpp"

namespace pelora {
namespace {

constexpr int kFirstLineChars = 40;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The first line that holds more than blanks, as the list shows it.
QString firstLineOf(const QTextDocument& doc) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString line = block.text().trimmed();
        if (!line.isEmpty()) {
            return line.left(kFirstLineChars);
        }
    }
    return {};
}

} // namespace

RecoveryKeeper::RecoveryKeeper(QTextEdit* edit, std::string folder, int intervalMinutes,
                               std::function<std::string()> title, std::function<std::string()> filePath,
                               QObject* parent)
    : QObject(parent), edit_(edit), folder_(std::move(folder)),
      schedule_(static_cast<std::int64_t>(intervalMinutes) * 60000), title_(std::move(title)),
      filePath_(std::move(filePath)) {
    recordId_ = folder_.newId();
    recordPath_ = folder_.folder() + recordId_;
    writer_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::write);
    if (intervalMinutes > 0) {
        connect(edit_->document(), &QTextDocument::contentsChanged, this, &RecoveryKeeper::changed);
        connect(edit_->document(), &QTextDocument::modificationChanged, this,
                &RecoveryKeeper::modificationChanged);
    }
}

RecoveryKeeper::~RecoveryKeeper() {
    writer_.waitForDone();
}

void RecoveryKeeper::changed() {
    if (!edit_->document()->isModified()) {
        return;
    }
    schedule_.changed(nowMs());
    arm();
}

void RecoveryKeeper::modificationChanged(bool modified) {
    if (!modified) {
        // Saved, emptied or replaced: nothing left to recover.
        discard();
    }
}

void RecoveryKeeper::arm() {
    if (const auto due = schedule_.dueAt()) {
        timer_.start(static_cast<int>(std::max<std::int64_t>(0, *due - nowMs())));
    }
}

void RecoveryKeeper::write() {
    timer_.stop();
    if (!edit_->document()->isModified()) {
        schedule_.clean();
        return;
    }
    schedule_.written(nowMs());
    // The document is read here, on the window's thread; the RTF and the
    // file are made on the writer's.
    auto record = std::make_shared<RecoveryRecord>();
    record->id = recordId_;
    record->savedAt = secondsNow();
    record->title = title_();
    record->filePath = filePath_();
    record->firstLine = toGbk(firstLineOf(*edit_->document()));
    auto model = std::make_shared<RichDocument>(RichTextAdapter::fromEdit(*edit_));
    const RecoveryFolder* folder = &folder_;
    writer_.start([folder, record, model] {
        record->content = RtfWriter::write(*model);
        try {
            folder->write(std::move(*record));
        } catch (const Error&) {
            // No room or no folder: the document itself is still open and
            // can be saved; the next change tries again.
        }
    });
}

void RecoveryKeeper::writeNow() {
    if (edit_->document()->isModified()) {
        write();
    }
    writer_.waitForDone();
}

void RecoveryKeeper::discard() {
    timer_.stop();
    schedule_.clean();
    writer_.waitForDone();
    folder_.remove(recordId_);
}

bool RecoveryKeeper::adopt(const RecoveryRecord& record) {
    writer_.waitForDone();
    return folder_.claim(record, recordId_);
}

} // namespace pelora
