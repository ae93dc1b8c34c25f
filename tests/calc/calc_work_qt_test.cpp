// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's end while the calculator solves on the Qt worker: the desktop goes, then the
// worker, as at the end of main, and neither waits out the solve.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "calc_keys.h"
#include "ui/qt/worker.h"

namespace {

using calc::KavoCalc;
using Clock = std::chrono::steady_clock;

// 24 sines, whose sum less 0.5 has roots: a solve that takes a while.
std::string slowFormula()
{
    std::string keys = "T sin";
    for (int i = 2; i <= 24; ++i)
        keys += " + ( " + std::to_string(i) + " X T ) sin / " + std::to_string(i);
    return "Eqn Y=f(T) " + keys + " - 0.5 =";
}

TEST(CalcWorkQt, TheProgramsEndDoesNotWaitForASolve)
{
    calctest::Session direct;
    direct.press(slowFormula(), calctest::Reach::Keyboard);
    const auto started = Clock::now();
    direct.press("solve");
    const auto whole = Clock::now() - started;

    testsupport::TestDesktop d;
    auto worker = std::make_unique<ui::qt::QtWorker>();
    auto desktop = std::make_unique<ui::Desktop>(ui::Services{d.dialogs, d.clipboard, d.printDevice, d.help, d.metrics, worker.get()});
    shell::registerShellWindows(*desktop);
    calc::registerCalcWindows(*desktop);
    desktop->show(KavoCalc::Name);
    KavoCalc& k = *desktop->form<KavoCalc>(KavoCalc::Name);
    calctest::press(k, calctest::keyList(slowFormula()), calctest::Reach::Keyboard);
    calctest::press(k, calctest::keyList("solve"));
    ASSERT_TRUE(k.working());
    std::this_thread::sleep_for(whole / 10);  // well inside the solve
    const auto ending = Clock::now();
    desktop.reset();
    worker.reset();
    const auto ended = Clock::now() - ending;
    EXPECT_LT(ended, whole / 4) << std::chrono::duration<double>(whole).count() << " s for the whole solve";
    EXPECT_LT(ended, std::chrono::seconds(5));
    EXPECT_TRUE(d.messages().empty());
}

}  // namespace
