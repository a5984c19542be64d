// A fresh process for bench_window. Modes:
//   program [DOCUMENT]  the writing window started as `pelora [DOCUMENT]` does
//   bare                a bare QMainWindow with the same menus, bars (the
//                       格式 bar's boxes as plain combo boxes) and size
//   bare-text DOCUMENT  a bare QTextEdit program showing a GBK text file
// Each writes two lines to its standard output, the CLOCK_MONOTONIC times in
// nanoseconds when its window was first shown and painted ("shown") and when
// the event loop then fell idle ("idle": about to wait, with nothing to do
// for the next 300 ms), and ends at once, without tearing anything down.
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/commands/CommandLayout.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/shell/Translations.hpp"
#include "app/wiring/WritingProgram.hpp"

namespace {

using namespace std::chrono_literals;

long long now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Watches the event loop from a second thread once the window is shown.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !shown_ && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            // The paint follows the expose within this event; the time is
            // taken on the way back to the loop.
            shown_ = true;
            QMetaObject::invokeMethod(this, &IdleWatch::markShown, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void markShown() {
        shownAt_ = now();
        auto* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { blockedAt_ = now(); });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { blockedAt_ = 0; });
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(5ms);
                const long long blocked = blockedAt_;
                if (blocked != 0 && now() - blocked > 300'000'000) {
                    std::printf("shown %lld\nidle %lld\n", shownAt_, blocked);
                    std::fflush(stdout);
                    ::_exit(0);
                }
            }
        }).detach();
    }

    QWidget* window_;
    bool shown_ = false;
    long long shownAt_ = 0;
    std::atomic<long long> blockedAt_{0};
};

// The anchor: what any Qt 6 program with our menus and bars pays.
void buildBareWindow(QMainWindow& window) {
    using namespace pelora;
    auto actionFor = [&window](Command id) {
        auto* action = new QAction(QString::fromUtf8(commandRow(id).caption), &window);
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(commandRow(id).keys)));
        return action;
    };
    for (const MenuPlacement& menu : menuBarPlacement()) {
        QMenu* m = window.menuBar()->addMenu(QString::fromUtf8(menu.caption));
        for (Command id : menu.items) {
            if (commandRow(id).subMenu) {
                QMenu* sub = m->addMenu(QString::fromUtf8(commandRow(id).caption));
                for (Command item : subMenuItems(id)) {
                    sub->addAction(actionFor(item));
                }
            } else {
                m->addAction(actionFor(id));
            }
        }
    }
    const QIcon icon = window.style()->standardIcon(QStyle::SP_FileIcon);
    for (CommandBar which : {CommandBar::Common, CommandBar::WriteMode, CommandBar::WritingTools}) {
        QToolBar* bar = window.addToolBar(QStringLiteral("bar"));
        for (Command id : barItems(which)) {
            QAction* action = actionFor(id);
            action->setIcon(icon);
            bar->addAction(action);
        }
    }
    // The 格式 bar: a font name box, a size box and eight buttons.
    QToolBar* format = window.addToolBar(QStringLiteral("format"));
    auto* name = new QComboBox(format);
    name->setEditable(true);
    name->setEditText(QStringLiteral("宋体"));
    format->addWidget(name);
    auto* size = new QComboBox(format);
    for (const char* points : {"初号", "小初", "一号", "小一", "二号", "小二", "三号", "小三", "四号", "小四",
                               "五号", "小五", "六号", "小六", "七号", "八号"}) {
        size->addItem(QString::fromUtf8(points));
    }
    format->addWidget(size);
    for (const char* button : {"B", "I", "U", "左", "中", "右", "•", "A"}) {
        format->addAction(icon, QString::fromUtf8(button))->setCheckable(true);
    }
    window.setCentralWidget(new QTextEdit(&window));
    window.statusBar()->showMessage(QStringLiteral("就绪"));
    window.resize(1000, 720);
}

void showBareText(QMainWindow& window, const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::exit(2);
    }
    QStringDecoder gbk("GB18030");
    auto* edit = new QTextEdit(&window);
    edit->setPlainText(gbk(file.readAll()));
    window.setCentralWidget(edit);
    window.resize(1000, 720);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return 2;
    }
    const bool program = std::strcmp(argv[1], "program") == 0;
    if (program) {
        // The program sees its document as its first argument.
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    QApplication app(argc, argv);
    if (program) {
        QApplication::setApplicationName(QStringLiteral("pelora"));
        QApplication::setApplicationVersion(QStringLiteral(PELORA_VERSION));
        pelora::installChineseTranslations(app);
        pelora::WritingProgram writing(app);
        IdleWatch watch(&writing.window());
        writing.window().show();
        return QApplication::exec();
    }
    QMainWindow window;
    if (std::strcmp(argv[1], "bare") == 0) {
        buildBareWindow(window);
    } else if (std::strcmp(argv[1], "bare-text") == 0 && argc >= 3) {
        showBareText(window, argv[2]);
    } else {
        return 2;
    }
    IdleWatch watch(&window);
    window.show();
    return QApplication::exec();
}
