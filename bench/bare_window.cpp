// The yardstick of start-up: a bare Qt Widgets window with what every
// desktop program's main window has, a menu bar, a tool bar and a status
// bar, shown maximised with the same menu and tool bar texts as the
// trainer's frame, and nothing of ours. With RUNTIME_EXIT_AT_FIRST_PAINT set
// it ends once its first frame has painted, exactly as the trainer does
// (the same watcher), so the two processes can be set side by side from
// their start to that frame (bench/startup_figures.sh).
#include "runtime/ui/firstpaint.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    runtime::WatchFirstPaintFromEnvironment();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("维拓练习系统"));
    QMenu *practice = window.menuBar()->addMenu(QStringLiteral("模拟考试与练习"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("系统帮助"));
    // UTF-16 literals: the program's narrow literals are code page 936.
    for (const char16_t *text : {u"模拟考试", u"套餐练习", u"错误回顾", u"系统设置"})
        practice->addAction(QString::fromUtf16(text));
    for (const char16_t *text : {u"关于本软件", u"隐藏导航栏", u"显示导航栏", u"退出系统"})
        help->addAction(QString::fromUtf16(text));

    QToolBar *tools = window.addToolBar(QStringLiteral("tools"));
    // Text buttons: the style's stock icons would look up an icon theme,
    // which is no part of a bare window's start.
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char16_t *text : {u"套餐练习", u"错误回顾", u"隐藏导航栏", u"显示导航栏", u"退出系统"})
        tools->addAction(QString::fromUtf16(text));

    window.statusBar()->showMessage(QStringLiteral("正常"));
    window.showMaximized();
    return application.exec();
}
