// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The normal-curve overlay: its captions, the limit lines and their labels, the pass label,
// Return, and when the graph is not available.
#include <gtest/gtest.h>

#include <algorithm>

#include "statistics_fixture.h"

using stattest::StatisticsWindow;

namespace {

const char* const NotAvailable = " Graph is not available. ";
const char* const Thanks = " Thanks for using Vantorel. ";
const std::vector<std::string> worked = {"2", "4", "4", "4", "5", "5", "7", "9"};

class Graph : public StatisticsWindow {
protected:
    void graph(const std::vector<std::string>& data, const char* low, const char* high)
    {
        enter(data);
        typeAim(2, low);
        typeAim(3, high);
        d.click(w().cmdGraph);
    }
    bool lowShown() { return w().lineNlimit.Visible(); }
    bool highShown() { return w().linePlimit.Visible(); }
};

}  // namespace

TEST_F(Graph, CaptionsTheAverageAndThreeDeviationsEachSide)
{
    graph(worked, "", "");
    EXPECT_TRUE(w().PicGraph.Visible());
    EXPECT_EQ(w().lblAvg[1].Caption(), "5.");
    EXPECT_EQ(w().lblN3d[2].Caption(), "-1.");
    EXPECT_EQ(w().lblP3d[2].Caption(), "11.");
    EXPECT_EQ(w().ActiveControl(), &w().cmdReturn);
    EXPECT_FALSE(lowShown());
    EXPECT_FALSE(highShown());
    EXPECT_FALSE(w().lblPass.Visible());
    EXPECT_FALSE(w().lblMin[0].Visible());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Graph, DrawsTheDensityAndTheCumulativeCurve)
{
    graph(worked, "", "");
    const ui::Page& ops = w().PicGraph.ops();
    std::vector<ui::LineOp> green, red;
    for (const ui::DrawOp& op : ops)
        if (const auto* l = std::get_if<ui::LineOp>(&op))
            (l->color == ui::rgb(0, 128, 0) ? green : red).push_back(*l);
    ASSERT_EQ(green.size(), 660u);
    ASSERT_EQ(red.size(), 730u);
    EXPECT_NEAR(green.front().x1, 3000 - 700 * 3.3, 1e-9);
    EXPECT_NEAR(green.back().x2, 3000 + 700 * 3.3, 1e-6);
    // The density's peak is at y 3404, on the average.
    double top = 1e9;
    for (const ui::LineOp& l : green)
        top = std::min(top, l.y2);
    EXPECT_NEAR(top, 3404, 0.5);
    double left = 1e9, right = 0, high = 1e9;
    for (const ui::LineOp& l : red) {
        left = std::min(left, l.x2);
        right = std::max(right, l.x2);
        high = std::min(high, l.y2);
    }
    EXPECT_NEAR(left, 445, 1e-6);
    EXPECT_NEAR(right, 5555, 1e-6);
    EXPECT_NEAR(high, 1000, 2);
    // A second Graph draws the same curves, not twice as many.
    d.click(w().cmdReturn);
    d.click(w().cmdGraph);
    EXPECT_EQ(w().PicGraph.ops().size(), ops.size());
}

TEST_F(Graph, MarksBothLimitsAndWhatPasses)
{
    graph(worked, "3", "8");
    ASSERT_TRUE(lowShown());
    ASSERT_TRUE(highShown());
    EXPECT_EQ(w().lineNlimit.X1(), 2300);
    EXPECT_EQ(w().lineNlimit.X2(), 2300);
    EXPECT_EQ(w().lineNlimit.Y1(), 1680);
    EXPECT_EQ(w().linePlimit.X1(), 4050);
    EXPECT_EQ(w().lblMin[1].Caption(), "15.866%");
    EXPECT_EQ(w().lblMin[1].Left(), 2000);
    EXPECT_EQ(w().lblMin[2].Caption(), "3.");
    EXPECT_EQ(w().lblMin[2].Left(), 2200);
    EXPECT_EQ(w().lblMax[1].Caption(), "93.319%");
    EXPECT_EQ(w().lblMax[2].Caption(), "8.");
    EXPECT_TRUE(w().lblPass.Visible());
    EXPECT_EQ(w().lblPass.Caption(), "Pass = 77.453%");
    for (int i = 0; i <= 2; ++i) {
        EXPECT_TRUE(w().lblMin[i].Visible());
        EXPECT_TRUE(w().lblMax[i].Visible());
    }
    EXPECT_TRUE(w().lineMin.Visible());
    EXPECT_TRUE(w().lineMax.Visible());
}

TEST_F(Graph, OneLimitShowsNoPass)
{
    graph(worked, "5", "");
    EXPECT_TRUE(lowShown());
    EXPECT_FALSE(highShown());
    EXPECT_EQ(w().lineNlimit.X1(), 3000);
    EXPECT_EQ(w().lblMin[1].Left(), 2700);
    EXPECT_EQ(w().lblMin[1].Caption(), "50.%");
    EXPECT_FALSE(w().lblPass.Visible());
    EXPECT_FALSE(w().lblMax[1].Visible());
}

TEST_F(Graph, LimitsFarOutStopAtTheirClamps)
{
    graph(worked, "-3", "-3");
    EXPECT_EQ(w().lineNlimit.X1(), 400);
    EXPECT_EQ(w().lblMin[1].Left(), 100);
    EXPECT_EQ(w().linePlimit.X1(), 600);
    EXPECT_EQ(w().lblMin[2].Caption(), "-3.");
    // Both far below: all the data lie above the high limit, so nothing passes.
    EXPECT_FALSE(w().lblPass.Visible());
    d.click(w().cmdReturn);
    typeAim(2, "99");
    typeAim(3, "99");
    d.click(w().cmdGraph);
    EXPECT_EQ(w().lineNlimit.X1(), 5400);
    EXPECT_EQ(w().linePlimit.X1(), 5600);
}

TEST_F(Graph, ReturnHidesTheOverlayAndEveryLimitElement)
{
    graph(worked, "3", "8");
    d.click(w().cmdReturn);
    EXPECT_FALSE(w().PicGraph.Visible());
    EXPECT_FALSE(lowShown());
    EXPECT_FALSE(highShown());
    EXPECT_FALSE(w().lblPass.Visible());
    for (int i = 0; i <= 2; ++i) {
        EXPECT_FALSE(w().lblMin[i].Visible());
        EXPECT_FALSE(w().lblMax[i].Visible());
    }
    // The high limit removed: the next graph shows the low elements alone.
    typeAim(3, "");
    d.click(w().cmdGraph);
    EXPECT_TRUE(lowShown());
    EXPECT_FALSE(highShown());
    EXPECT_FALSE(w().lblPass.Visible());
}

TEST_F(Graph, RecalculatesStaleResultsFirst)
{
    enter(worked);
    d.click(w().cmdCalc);
    d.type(cell(1), "3", &w().cmdCalc);
    ASSERT_EQ(shown(3), "");
    d.click(w().cmdGraph);
    EXPECT_EQ(shown(3), "1.83286");
    EXPECT_EQ(w().lblAvg[1].Caption(), "5.125");
}

TEST_F(Graph, IsNotAvailableForOneValueOrNoDeviation)
{
    const struct {
        std::vector<std::string> data;
        std::vector<std::string> messages;
    } cases[] = {
        {{}, {NotAvailable, Thanks}},
        {{"4"}, {NotAvailable, Thanks}},
        {{"5", "5", "5"}, {NotAvailable}},
        {{"0.1", "0.1", "0.1"}, {NotAvailable}},
        {{"0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7"}, {NotAvailable}},
    };
    for (const auto& c : cases) {
        testsupport::TestDesktop fresh;
        shell::registerShellWindows(fresh.desktop);
        statistics::registerStatisticsWindows(fresh.desktop);
        fresh.desktop.show(window::frmMain);
        fresh.desktop.show(statistics::frmStatistics::Name);
        auto& win = *fresh.desktop.form<statistics::frmStatistics>(statistics::frmStatistics::Name);
        for (const std::string& t : c.data) {
            auto* cell = dynamic_cast<ui::TextBox*>(win.ActiveControl());
            ASSERT_NE(cell, nullptr);
            fresh.type(*cell, t);
            fresh.keyPress(win, ui::keys::Return);
        }
        fresh.click(win.cmdGraph);
        EXPECT_EQ(fresh.messageTexts(), c.messages);
        for (const ui::Message& m : fresh.messages()) {
            EXPECT_EQ(m.title, "Vantorel");
            EXPECT_EQ(m.icon, ui::MsgIcon::Exclamation);
        }
        EXPECT_FALSE(win.PicGraph.Visible());
        EXPECT_EQ(win.ActiveControl(), &win.cmdCalc);
        EXPECT_TRUE(win.PicGraph.ops().empty());
    }
}
