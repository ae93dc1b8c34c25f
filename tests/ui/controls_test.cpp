// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Design values that each kind of control starts with.
#include <gtest/gtest.h>

#include "support/test_desktop.h"

using namespace ui;

namespace {

class KindsForm : public Form {
public:
    explicit KindsForm(Desktop& d) : Form(d, "frmKinds") {}

    Button cmdGo{*this, "cmdGo", {0, 0, 900, 375}, "Go"};
    Label lblName{*this, "lblName", {0, 400, 900, 255}, "Name"};
    TextBox txtName{*this, "txtName", {1000, 400, 900, 315}};
    OptionButton optOne{*this, "optOne", {0, 800, 900, 255}, "One"};
    Frame fraBox{*this, "fraBox", {0, 1200, 2000, 900}, "Box"};
    HScrollBar hsbRate{*this, "hsbRate", {0, 2200, 2000, 255}};
    VScrollBar vsbRate{*this, "vsbRate", {2100, 0, 255, 2000}};
    Image imgLogo{*this, "imgLogo", {2400, 0, 600, 600}};
    LineShape linRule{*this, "linRule", 0, 2600, 2000, 2600};
    Timer tmrTick{*this, "tmrTick", 100};
    DrawingArea picPlot{*this, "picPlot", {3000, 0, 1200, 1200}};
    Grid grdTable{*this, "grdTable", {3000, 1300, 1200, 1200}};
    Ole oleDoc{*this, "oleDoc", {4300, 0, 600, 600}, "doc"};
};

}  // namespace

TEST(Controls, EachKindStartsWithItsClassicBorderAndClosingRestoresIt)
{
    testsupport::TestDesktop d;
    auto& f = d.open<KindsForm>("frmKinds");
    const struct {
        Control& control;
        int border;
    } cases[] = {
        {f.fraBox, 1}, {f.txtName, 1}, {f.grdTable, 1},                   // fixed single
        {f.linRule, 1},                                                   // a solid line
        {f.lblName, 0}, {f.imgLogo, 0}, {f.picPlot, 0},                   // none
        {f.cmdGo, 0}, {f.optOne, 0}, {f.hsbRate, 0}, {f.vsbRate, 0},      // no border of their own
        {f.tmrTick, 0}, {f.oleDoc, 0},
    };
    ASSERT_EQ(std::size(cases), f.controls().size());  // every kind of the form is in the table
    for (const auto& c : cases)
        EXPECT_EQ(c.control.BorderStyle(), c.border) << c.control.name();

    // A border changed at run time is a change like any other: it marks the style, and the
    // design value comes back when the window closes.
    for (const auto& c : cases)
        c.control.clearDirty();
    for (const auto& c : cases)
        c.control.setBorderStyle(1 - c.border);
    for (const auto& c : cases) {
        EXPECT_EQ(c.control.BorderStyle(), 1 - c.border) << c.control.name();
        EXPECT_TRUE(c.control.dirtyBits() & dirty::Style) << c.control.name();
    }
    d.closeBox(f);
    d.open<KindsForm>("frmKinds");
    for (const auto& c : cases)
        EXPECT_EQ(c.control.BorderStyle(), c.border) << c.control.name();
}

namespace {

// Handlers given on the declaration, with an array handler that receives its Index.
class WiredForm : public Form {
public:
    explicit WiredForm(Desktop& d) : Form(d, "frmWired")
    {
        for (int i = 0; i < 3; ++i)
            keys.add(*this, "cmdKey", Rect{0, 400 + 400 * i, 900, 375}, std::to_string(i), i,
                     onClick(*this, &WiredForm::cmdKey_Click));
    }
    void cmdGo_Click() { log.push_back("Go"); }
    void cmdKey_Click(int Index) { log.push_back("Key" + std::to_string(Index)); }
    void txtName_GotFocus() { log.push_back("GotFocus"); }
    void txtName_KeyPress(int& KeyAscii)
    {
        log.push_back("KeyPress");
        if (KeyAscii == 'x')
            KeyAscii = 0;
    }
    void txtName_Change() { log.push_back("Change"); }
    void hsbRate_Change() { log.push_back("Rate" + std::to_string(hsbRate.Value())); }
    void tmrTick_Timer() { log.push_back("Tick"); }

    std::vector<std::string> log;
    Button cmdGo{*this, "cmdGo", {0, 0, 900, 375}, "Go", onClick(*this, &WiredForm::cmdGo_Click)};
    ControlArray<Button> keys;
    TextBox txtName{*this, "txtName", {1000, 0, 900, 315}, "", onGotFocus(*this, &WiredForm::txtName_GotFocus),
                    onKeyPress(*this, &WiredForm::txtName_KeyPress), onChange(*this, &WiredForm::txtName_Change)};
    HScrollBar hsbRate{*this, "hsbRate", {0, 2200, 2000, 255}, onChange(*this, &WiredForm::hsbRate_Change)};
    Timer tmrTick{*this, "tmrTick", 100, true, onTimer(*this, &WiredForm::tmrTick_Timer)};
};

class MisWiredForm : public Form {
public:
    explicit MisWiredForm(Desktop& d) : Form(d, "frmMisWired") {}
    void lblName_Change() {}
    Label lblName{*this, "lblName", {0, 0, 900, 255}, "", onChange(*this, &MisWiredForm::lblName_Change)};
};

}  // namespace

TEST(Controls, HandlersGivenOnTheDeclarationRunOnTheUsersEvents)
{
    testsupport::TestDesktop d;
    auto& f = d.open<WiredForm>("frmWired");
    f.log.clear();
    d.click(f.cmdGo);
    d.click(f.keys[2]);
    d.focus(f.txtName);
    d.keys(f, "ax");
    d.scroll(f.hsbRate, 7);
    d.tick(f.tmrTick);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Go", "Key2", "GotFocus", "KeyPress", "Change", "KeyPress", "Rate7",
                                               "Tick"}));
    EXPECT_EQ(f.txtName.Text(), "a");
    EXPECT_TRUE(testsupport::unattachedClicks(f).empty());
}

TEST(Controls, AHandlerGivenToAnEventTheControlLacksIsRefusedWhenTheWindowIsBuilt)
{
    testsupport::TestDesktop d;
    EXPECT_THROW(MisWiredForm f(d.desktop), std::logic_error);
}

// The compiler sees the window's class (tests/ui/binding); the window itself is checked when the
// handler reaches the control.
TEST(Controls, AHandlerMadeForOneWindowIsRefusedOnAnotherWindowOfTheSameClass)
{
    testsupport::TestDesktop d;
    WiredForm first(d.desktop), second(d.desktop);
    EXPECT_THROW(second.cmdGo.attach(onClick(first, &WiredForm::cmdGo_Click)), std::logic_error);
    second.cmdGo.onClick();
    EXPECT_EQ(first.log, std::vector<std::string>{});
    EXPECT_EQ(second.log, std::vector<std::string>{"Go"});
}

TEST(Controls, UnattachedClicksNamesEveryButtonWithoutAHandlerButThePendingOnes)
{
    testsupport::TestDesktop d;
    auto& f = d.open<KindsForm>("frmKinds");
    EXPECT_EQ(testsupport::unattachedClicks(f), (std::vector<std::string>{"cmdGo", "optOne"}));
    EXPECT_TRUE(testsupport::unattachedClicks(f, {"cmdGo", "optOne"}).empty());
}

namespace {

// A plot drawn by one routine on whichever surface it is given.
void plot(Canvas& c, double dx, double dy)
{
    c.DrawWidth = 2;
    c.Line(100 + dx, 200 + dy, 700 + dx, 500 + dy, 0xFF0000);
    c.Box(100 + dx, 100 + dy, 300 + dx, 300 + dy, 0x007FFF);
    c.Circle(400 + dx, 300 + dy, 60, 0x0000FF);
    c.CurrentX = 50 + dx;
    c.CurrentY = 20 + dy;
    c.Print({"1,1"});
}

class PanelForm : public Form {
public:
    explicit PanelForm(Desktop& d) : Form(d, "frmPanel") {}
    void cmdZoom_Click() { ++zooms; }
    int zooms = 0;

    Button cmdOutside{*this, "cmdOutside", {0, 0, 900, 375}, "Out"};
    DrawingArea picGraph{*this, "picGraph", {1000, 1000, 3000, 2000}};
    Label lblAxis{picGraph, "lblAxis", {100, 100, 300, 255}, "Y"};
    Button cmdZoom{picGraph, "cmdZoom", {2000, 1500, 900, 375}, "Zoom +", onClick(*this, &PanelForm::cmdZoom_Click)};
};

}  // namespace

TEST(Controls, ADrawingAreaHoldsControlsThatGoWithItAndDrawsAsThePrinterDoes)
{
    testsupport::TestDesktop d;
    auto& f = d.open<PanelForm>("frmPanel");
    EXPECT_EQ(f.cmdZoom.parent().asControl(), &f.picGraph);
    EXPECT_EQ(f.picGraph.children(), (std::vector<Control*>{&f.lblAxis, &f.cmdZoom}));

    // Its keys work while it shows, and hide with it.
    d.click(f.cmdZoom);
    EXPECT_EQ(f.zooms, 1);
    f.picGraph.setVisible(false);
    EXPECT_FALSE(f.cmdZoom.reachable());
    d.click(f.cmdZoom);
    EXPECT_EQ(f.zooms, 1);

    // The same routine leaves the same operations on the area and, shifted, on the page.
    Printer& p = d.desktop.printer();
    plot(f.picGraph, 0, 0);
    plot(p, 1000, 2500);
    ASSERT_EQ(f.picGraph.ops().size(), p.ops().size());
    ASSERT_EQ(f.picGraph.ops().size(), 4u);
    const auto& screenLine = std::get<LineOp>(f.picGraph.ops()[0]);
    const auto& pageLine = std::get<LineOp>(p.ops()[0]);
    EXPECT_EQ(pageLine.x1 - screenLine.x1, 1000);
    EXPECT_EQ(pageLine.y2 - screenLine.y2, 2500);
    EXPECT_EQ(pageLine.width, 2);
    EXPECT_TRUE(std::get<LineOp>(p.ops()[1]).box);
    EXPECT_EQ(std::get<CircleOp>(f.picGraph.ops()[2]).color, 0x0000FFu);
    EXPECT_EQ(std::get<TextOp>(p.ops()[3]).text, "1,1");
    EXPECT_EQ(std::get<TextOp>(p.ops()[3]).y - std::get<TextOp>(f.picGraph.ops()[3]).y, 2500);
}
