// What the window tests of the daily tip and the dream game share: a
// prompter that records messages and beeps in order, a runner that drives a
// modal window instead of entering its loop, and a library holding an
// enciphered tips entry, made with our own writer.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/DialogRunner.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/TipCipher.hpp"
#include "core/archive/VyVP.hpp"

namespace pelora::test {

class RecordingPrompter : public Prompter {
public:
    void message(QWidget*, const QString& caption, const QString& text, Icon icon) override {
        events << QStringLiteral("%1: %2").arg(caption, text);
        icons.push_back(icon);
    }
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void beep() override { events << QStringLiteral("beep"); }

    QStringList events;
    std::vector<Icon> icons;
};

// Shows each modal window, runs the test's script on it (the script closes
// it as the pupil would) and hands back its result.
class ScriptedRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override {
        ++runs;
        names << dialog.objectName();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            return QDialog::Rejected;
        }
        if (script) {
            script(dialog);
        }
        dialog.close();
        return dialog.result();
    }

    std::function<void(QDialog&)> script;
    int runs = 0;
    QStringList names;
};

// The controls of `window` that show text (labels, edits, boxes, buttons)
// whose face is not the window's, as "class name in families". Under the
// hints' application style sheet a control made inside an already styled
// parent keeps the application's sans font.
inline QStringList controlsOutsideTheWindowFace(const QWidget& window) {
    const QStringList families = window.font().families();
    QStringList strays;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const bool showsText = qobject_cast<const QLabel*>(w) != nullptr ||
                               qobject_cast<const QLineEdit*>(w) != nullptr ||
                               qobject_cast<const QComboBox*>(w) != nullptr ||
                               qobject_cast<const QAbstractButton*>(w) != nullptr;
        if (showsText && w->font().families() != families) {
            strays << QStringLiteral("%1 %2 in %3")
                          .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                               w->font().families().join(QLatin1Char(',')));
        }
    }
    return strays;
}

// Installs a prompter and a runner for the length of a test.
class InstalledFakes {
public:
    InstalledFakes() : prompter_(Prompter::install(&prompter)), runner_(DialogRunner::install(&runner)) {}
    ~InstalledFakes() {
        Prompter::install(prompter_);
        DialogRunner::install(runner_);
    }
    InstalledFakes(const InstalledFakes&) = delete;
    InstalledFakes& operator=(const InstalledFakes&) = delete;

    RecordingPrompter prompter;
    ScriptedRunner runner;

private:
    Prompter* prompter_;
    DialogRunner* runner_;
};

// A library in `folder`/Pelora.VYL holding the tips (UTF-8, one per line)
// enciphered as the tips entry, and a second entry beside it; with
// `withTips` false only the other entry.
inline std::string makeTipsLibrary(const QString& folder, const QStringList& tips, bool withTips = true) {
    const QString archive = folder + QStringLiteral("/Pelora.VYL");
    QFile::remove(archive);
    QFile(archive).open(QIODevice::WriteOnly);
    QTemporaryDir sources;
    std::string plain;
    for (const QString& tip : tips) {
        plain += toGbk(tip) + "\r\n";
    }
    std::vector<std::string> files;
    auto add = [&](const QString& name, const std::string& bytes) {
        const QString path = sources.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        files.push_back(QFile::encodeName(path).toStdString());
    };
    if (withTips) {
        add(QString::fromLatin1(kTipsEntryName.data(), static_cast<int>(kTipsEntryName.size())),
            encipher(plain));
    }
    add(QStringLiteral("ChengYu.ZWK"), "x\r\n");
    VyVP writer;
    writer.openArchive(QFile::encodeName(archive).toStdString());
    writer.addFiles(files);
    return QFile::encodeName(archive).toStdString();
}

} // namespace pelora::test
