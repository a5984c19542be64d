// The items of the main window's menus, tool bars and right-button menus:
// captions, hints, shortcuts, icons, two-state items and tags. The window
// places them and connects their handlers; the items whose handlers come
// with later parts of the program start disabled.
//
// Ctrl+H and Ctrl+P are each claimed by two items; 替换 and 打印 keep
// them, 使用帮助 and 升级软件 go without.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace pelora {

class CommandTable : public QObject {
    Q_OBJECT
public:
    // Menus are made with `window` as their parent.
    explicit CommandTable(QWidget* window);

    // 文件
    QAction* newMenuItem;
    QAction* openMenuItem;
    QAction* saveMenuItem;
    QAction* saveAsMenuItem;
    QAction* printMenuItem;
    QMenu* reOpenMenuItem; // 最近使用的文件, filled by the recent list
    QAction* exitMenuItem;

    // 编辑
    QAction* undoMenuItem;
    QAction* cutMenuItem;
    QAction* copyMenuItem;
    QAction* pasteMenuItem;
    QAction* deleteMenuItem;
    QAction* selAllMenuItem;
    QMenu* dateTimeSubMenuItem; // 时间和日期
    QAction* cnTimeMenuItem;
    QAction* cnDateMenuItem;
    QAction* cnTime2MenuItem;
    QAction* cnDate2MenuItem;
    QAction* enTimeMenuItem;
    QAction* enDateMenuItem;
    QAction* findMenuItem; // two-state, Tag 1
    QAction* findNextMenuItem;
    QAction* replaceMenuItem; // two-state, Tag 2
    QAction* fontMenuItem;

    // 工具
    QMenu* gbBig5MenuItem;   // 繁简内码互换
    QAction* gb2Big5Convert; // the same sub-menu as a drop-down of the 常用 bar
    QAction* gb2Big5;
    QAction* big52GB;
    QMenu* writeTools; // 书写工具
    QAction* chengYuMenuItem;
    QAction* tangShi;
    QAction* songCi;
    QAction* yuanQu;
    QAction* mingYan;
    QAction* ciHui;
    QAction* loveHerMenuItem;

    // 帮助
    QAction* helpMenuItem;
    QAction* dayTipMenuItem;
    QAction* updateMenuItem;
    QAction* vyHomePage;
    QAction* contactMenuItem;
    QAction* aboutMenuItem;

    // The items whose handlers are still to come, disabled until then.
    QList<QAction*> pendingItems() const;

private:
    QAction* item(const char* name, const QString& caption, const QString& hint);
    QMenu* subMenu(const char* name, const QString& caption, const QString& hint);

    QWidget* window_;
};

} // namespace pelora
