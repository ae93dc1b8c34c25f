// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program on real widgets for a benchmark: every window registered, drawn by the
// binder, opened and closed as the event loop would after the user's click.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <ctime>

#include "app/artwork.h"
#include "app/windows.h"
#include "support/test_desktop.h"
#include "ui/input.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"

namespace benchsupport {

inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Paint events delivered, to widgets and windows alike.
class PaintCounter : public QObject {
public:
    long long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

struct Program {
    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};

    Program()
    {
        artwork::registerAll(pictures);
        binder.quit = [] {};
        app::registerAllWindows(d.desktop);
    }
    // Shown and drawn, as the event loop would after the click that opens it.
    void open(const char* name)
    {
        d.desktop.show(name);
        binder.sync();
        QCoreApplication::processEvents();
    }
    void close(const char* name)
    {
        if (ui::Form* f = d.desktop.existing(name))
            ui::input::closeBox(*f);
        binder.sync();
        QCoreApplication::processEvents();
        // The closed window's widgets go as the event loop would take them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace benchsupport
