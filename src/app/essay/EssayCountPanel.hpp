// The status bar's panel after the four: the essay's count as teachers
// count it, "字数：612", or with a target "字数：412 / 600", green once the
// target is reached. The text is recounted after it changes; the edits of
// one turn of the event loop (a paste, Replace All) are counted once. While
// a large new text (a file just opened) waits for its count, it reads
// "字数：…".
#pragma once

#include <QLabel>

#include "core/essay/EssayCount.hpp"

class QTextEdit;

namespace pelora {

class EditorModel;

class EssayCountPanel : public QLabel {
    Q_OBJECT
public:
    // `widget` is the editor whose changes are followed, `editor` the same
    // editor as the core sees it (its GBK text).
    EssayCountPanel(QTextEdit& widget, EditorModel& editor, QWidget* parent = nullptr);

    // 目标字数; 0 or less for none.
    void setTarget(int target);
    int target() const { return target_; }
    bool targetReached() const { return target_ > 0 && count_.essayCount() >= target_; }
    const EssayCount& count() const { return count_; }

    // The panel's text for a count and a target.
    static QString panelText(int count, int target);
    // Its text while a large new text waits for its count.
    static constexpr QStringView kCountingText = u"字数：…";

    // Counts now instead of on the next turn of the event loop.
    void recount();

private:
    void queueRecount();
    void showCounting();
    void refresh();

    EditorModel& editor_;
    EssayCount count_;
    int target_ = 0;
    bool queued_ = false;
    QColor normalColour_;
};

} // namespace pelora
