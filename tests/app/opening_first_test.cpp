// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window the launcher opens draws its first frame before the launcher is drawn again in the
// layout the same click gave it, and the launcher ends where and as large as it always did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/opening_first.h"
#include "app/windows.h"
#include "shell/frmMain.h"
#include "support/test_desktop.h"
#include "ui/qt/binder.h"
#include "ui/qt/pictures.h"
#include "window_names.h"

namespace {

// The windows drawn, in order.
class Painted : public QObject {
public:
    Painted() { qApp->installEventFilter(this); }
    ~Painted() override { qApp->removeEventFilter(this); }
    std::vector<const QObject*> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            windows.push_back(watched);
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The program's windows on real widgets, the launcher shown and drawn.
struct Program {
    explicit Program(bool openingFirst)
    {
        binder.quit = [] {};
        if (openingFirst)
            holding = std::make_unique<app::OpeningFirst>(*qApp);
        artwork::registerAll(pictures);
        app::registerAllWindows(d.desktop);
        d.desktop.show(window::frmMain);
        binder.sync();
        settle();
    }
    shell::frmMain& launcher() { return *d.desktop.form<shell::frmMain>(window::frmMain); }
    QWidget& launcherWindow() { return *binder.window(launcher()); }
    // The windows' names, in the order `painted` saw them drawn.
    std::vector<std::string> names(const Painted& painted) const
    {
        std::vector<std::string> out;
        for (const QObject* w : painted.windows)
            for (const char* name : window::all)
                if (const ui::Form* form = d.desktop.existing(name); form && binder.window(*form) == w)
                    out.push_back(name);
        return out;
    }

    testsupport::TestDesktop d;
    ui::qt::PictureRegistry pictures;
    ui::qt::Binder binder{d.desktop, pictures};
    std::unique_ptr<app::OpeningFirst> holding;
};

struct Opening {
    const char* control;  // on the launcher
    const char* opens;    // the window it opens
};

// The launcher's keys and icons that open a finance window and widen the launcher at once, from
// its wide layout (the narrow one is reached through the icon that resizes it).
const Opening Openings[] = {
    {"cmdOrd", window::frmLoan},
    {"imgLoan", window::frmLoan},
    {"imgLeas", window::frmAuto},
};

struct Outcome {
    QRect geometry, frame;
    std::vector<std::string> painted;  // after the click
};

Outcome open(bool openingFirst, const Opening& o, bool narrowFirst)
{
    Program p(openingFirst);
    if (narrowFirst) {
        p.d.click(p.launcher().imgExit);
        p.binder.sync();
        settle();
    }
    ui::Control* control = p.launcher().find(o.control);
    EXPECT_NE(control, nullptr) << o.control;
    if (!control)
        return {};
    Painted painted;
    p.d.click(*control);
    p.binder.sync();
    settle();
    EXPECT_NE(p.d.desktop.existing(o.opens), nullptr) << o.control;
    return {p.launcherWindow().geometry(), p.launcherWindow().frameGeometry(), p.names(painted)};
}

}  // namespace

TEST(OpeningFirst, TheLauncherEndsAsItDidAndIsDrawnAfterTheWindowItOpened)
{
    for (const Opening& o : Openings)
        for (const bool narrowFirst : {false, true}) {
            SCOPED_TRACE(std::string(o.control) + (narrowFirst ? " from the narrow layout" : " from the wide layout"));
            const Outcome before = open(false, o, narrowFirst);
            const Outcome now = open(true, o, narrowFirst);
            EXPECT_EQ(now.geometry, before.geometry);
            EXPECT_EQ(now.frame, before.frame);
            // The new window's first frame, then the launcher in its new layout.
            ASSERT_FALSE(now.painted.empty());
            EXPECT_EQ(now.painted.front(), o.opens);
            EXPECT_NE(std::find(now.painted.begin(), now.painted.end(), std::string(window::frmMain)), now.painted.end());
        }
}

TEST(OpeningFirst, ALayoutChangeThatOpensNothingIsDrawnAtOnce)
{
    Program p(true);
    Painted painted;
    p.d.click(p.launcher().cmdFinances);
    p.binder.sync();
    settle();
    EXPECT_EQ(p.launcher().Width(), p.launcher().MenuFinanceWidth);
    const std::vector<std::string> names = p.names(painted);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_EQ(name, window::frmMain);
}
