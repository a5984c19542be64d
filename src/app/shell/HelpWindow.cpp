#include "app/shell/HelpWindow.hpp"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell/DialogRunner.hpp"

namespace pelora {

HelpWindow::HelpWindow(const QString& helpFile, QWidget* owner)
    : QDialog(owner), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    // The desktop adds the program's name.
    setWindowTitle(QStringLiteral("使用帮助"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window fits the screen it opens on, title bar included (a
    // 1024×600 screen leaves less than 560 pixels).
    QSize size(720, 560);
    if (const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() - 40, room.height() - 60));
    }
    resize(size);

    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Anchors and the help's own pages stay here; web addresses go to the
    // desktop's browser.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    if (QFileInfo::exists(helpFile)) {
        browser_->setSource(QUrl::fromLocalFile(helpFile));
    } else {
        browser_->setPlainText(QStringLiteral("没有找到帮助文件：") + helpFile);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭(&C)"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("HelpCloseBtn"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(buttons);
}

HelpWindow* HelpWindow::showFor(const QString& helpFile, QWidget* owner) {
    auto* window =
        owner != nullptr ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window == nullptr) {
        window = new HelpWindow(helpFile, owner);
        centreOver(window, owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace pelora
