// Message boxes of the windows, behind one interface so that window tests
// can answer them. Every box has the application title as its caption.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pelora {

class Prompter {
public:
    enum class Icon { Information, Warning, Question, Critical };
    enum class Answer { Yes, No, Cancel, Ok };

    virtual ~Prompter() = default;
    virtual void message(QWidget* owner, const QString& caption, const QString& text, Icon icon) = 0;
    // Yes/No/Cancel when `withCancel`, else Yes/No.
    virtual Answer question(QWidget* owner, const QString& caption, const QString& text, bool withCancel) = 0;
    // Yes/No with `defaultAnswer` (Yes or No) on the default button, the one
    // Enter presses. Prompters that do not tell defaults apart answer it as
    // question().
    virtual Answer questionWithDefault(QWidget* owner, const QString& caption, const QString& text,
                                       Answer defaultAnswer);
    // A box with buttons of its own captions; `defaultButton` is the one
    // Enter presses, the last one answers Esc and the window's close.
    // Returns the index of the button pressed. Prompters that do not show
    // such boxes answer through question() (with Cancel for three buttons):
    // Yes the first button, No the second, Cancel the third.
    virtual int choose(QWidget* owner, const QString& caption, const QString& text, Icon icon,
                       const QStringList& buttons, int defaultButton);
    virtual void beep() = 0;

    // The prompter in use; message boxes by default. Tests install their own
    // (the previous one is returned).
    static Prompter& current();
    static Prompter* install(Prompter* prompter);
};

// Before a template or the wizard replaces what the pupil wrote in the
// editor: "编辑区里有你写的文字……" with 替换 / 取消, 取消 the default. True to
// replace.
bool confirmReplacingWriting(QWidget* owner, const QString& caption);

} // namespace pelora
