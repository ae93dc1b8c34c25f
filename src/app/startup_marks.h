// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Marks for the start-up benchmark: when VANTOREL_STARTUP_MARKS is set, the program writes to
// its standard output the monotonic clock (ns) at which its first window was mapped (its first
// expose) and at which that expose had been painted. Nothing happens when it is unset.
// With VANTOREL_CONTROL_MARKS set too, it then writes where that window's named controls lie on
// the screen, "control <name> <x> <y> <width> <height>" in pixels, for a harness that clicks them.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace app {

class StartupMarks : public QObject {
public:
    using QObject::QObject;

    static void installWhenAsked(QCoreApplication& app)
    {
        if (qEnvironmentVariableIsSet("VANTOREL_STARTUP_MARKS"))
            app.installEventFilter(new StartupMarks(&app));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !object->isWindowType() || !static_cast<QWindow*>(object)->isExposed())
            return false;
        qApp->removeEventFilter(this);
        mark("mapped");
        // The window paints and flushes its first picture while it handles the expose.
        static_cast<QObject*>(object)->event(event);
        mark("painted");
        if (qEnvironmentVariableIsSet("VANTOREL_CONTROL_MARKS"))
            markControls(static_cast<QWindow*>(object));
        deleteLater();
        return true;
    }

private:
    static void mark(const char* what)
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }

    static void markControls(const QWindow* window)
    {
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != window)
                continue;
            for (const QWidget* w : top->findChildren<QWidget*>()) {
                if (w->objectName().isEmpty())
                    continue;
                const QPoint at = w->mapToGlobal(QPoint(0, 0));
                std::printf("control %s %d %d %d %d\n", qPrintable(w->objectName()), at.x(), at.y(), w->width(), w->height());
            }
        }
        std::fflush(stdout);
    }
};

}  // namespace app
