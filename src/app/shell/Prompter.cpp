#include "app/shell/Prompter.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pelora {
namespace {

class MessageBoxPrompter : public Prompter {
public:
    void message(QWidget* owner, const QString& caption, const QString& text, Icon icon) override {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, owner);
        box.exec();
    }
    Answer question(QWidget* owner, const QString& caption, const QString& text, bool withCancel) override {
        const auto buttons = withCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                        : (QMessageBox::Yes | QMessageBox::No);
        QMessageBox box(QMessageBox::Question, caption, text, buttons, owner);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return withCancel ? Answer::Cancel : Answer::No;
        }
    }
    Answer questionWithDefault(QWidget* owner, const QString& caption, const QString& text,
                               Answer defaultAnswer) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    void beep() override { QApplication::beep(); }
    int choose(QWidget* owner, const QString& caption, const QString& text, const QStringList& buttons,
               int defaultButton) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        QList<QAbstractButton*> made;
        for (int i = 0; i < buttons.size(); ++i) {
            const auto role = i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            QPushButton* b = box.addButton(buttons.at(i), role);
            made << b;
            if (i == defaultButton) {
                box.setDefaultButton(b);
            }
        }
        if (!made.isEmpty()) {
            box.setEscapeButton(made.last());
        }
        box.exec();
        const int pressed = static_cast<int>(made.indexOf(box.clickedButton()));
        return pressed >= 0 ? pressed : static_cast<int>(buttons.size()) - 1;
    }

private:
    static QMessageBox::Icon toQt(Icon icon) {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Critical:
            break;
        }
        return QMessageBox::Critical;
    }
};

Prompter*& slot() {
    static MessageBoxPrompter boxes;
    static Prompter* current = &boxes;
    return current;
}

} // namespace

Prompter::Answer Prompter::questionWithDefault(QWidget* owner, const QString& caption, const QString& text,
                                               Answer /*defaultAnswer*/) {
    return question(owner, caption, text, false);
}

int Prompter::choose(QWidget* /*owner*/, const QString& /*caption*/, const QString& /*text*/,
                     const QStringList& buttons, int /*defaultButton*/) {
    return static_cast<int>(buttons.size()) - 1;
}

Prompter& Prompter::current() {
    return *slot();
}

Prompter* Prompter::install(Prompter* prompter) {
    Prompter* old = slot();
    slot() = prompter;
    return old;
}

} // namespace pelora
