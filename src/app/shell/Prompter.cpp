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
    int choose(QWidget* owner, const QString& caption, const QString& text, Icon icon,
               const QStringList& buttons, int defaultButton) override {
        QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, owner);
        QList<QAbstractButton*> pushed;
        for (int i = 0; i < buttons.size(); ++i) {
            const bool last = i == buttons.size() - 1;
            QPushButton* b =
                box.addButton(buttons.at(i), last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
            pushed << b;
            if (i == defaultButton) {
                box.setDefaultButton(b);
            }
        }
        if (!pushed.isEmpty()) {
            box.setEscapeButton(pushed.last());
        }
        box.exec();
        const int index = static_cast<int>(pushed.indexOf(box.clickedButton()));
        return index >= 0 ? index : static_cast<int>(buttons.size()) - 1;
    }
    void beep() override { QApplication::beep(); }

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

int Prompter::choose(QWidget* owner, const QString& caption, const QString& text, Icon /*icon*/,
                     const QStringList& buttons, int /*defaultButton*/) {
    const bool three = buttons.size() > 2;
    switch (question(owner, caption, text, three)) {
    case Answer::Yes:
        return 0;
    case Answer::No:
        return 1;
    default:
        break;
    }
    return three ? 2 : 1;
}

bool confirmReplacingWriting(QWidget* owner, const QString& caption) {
    return Prompter::current().choose(
               owner, caption, QStringLiteral("编辑区里有你写的文字，替换后可以用“撤消”找回。要替换吗？"),
               Prompter::Icon::Question, {QStringLiteral("替换"), QStringLiteral("取消")}, 1) == 0;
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
