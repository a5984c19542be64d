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
    virtual void beep() = 0;
    // A question with buttons of its own captions, `defaultButton` on the
    // one Enter presses; the index of the button pressed, the last one
    // (the cancelling one) when the box is closed. Prompters that do not
    // offer it answer with the last button.
    virtual int choose(QWidget* owner, const QString& caption, const QString& text,
                       const QStringList& buttons, int defaultButton);

    // The prompter in use; message boxes by default. Tests install their own
    // (the previous one is returned).
    static Prompter& current();
    static Prompter* install(Prompter* prompter);
};

} // namespace pelora
