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
        {f.lblName, 0}, {f.imgLogo, 0}, {f.picPlot, 0},                   // none
        {f.cmdGo, 0}, {f.optOne, 0}, {f.hsbRate, 0}, {f.vsbRate, 0},      // no border of their own
        {f.linRule, 0}, {f.tmrTick, 0}, {f.oleDoc, 0},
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
