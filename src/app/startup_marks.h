// Marks for the start-up benchmark: when VANTOREL_STARTUP_MARKS is set, the program writes to
// its standard output the monotonic clock (ns) at which its first window was mapped (its first
// expose) and at which that expose had been painted. Nothing happens when it is unset.
#pragma once

#include <QCoreApplication>
#include <QEvent>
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
};

}  // namespace app
