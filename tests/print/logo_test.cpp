// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed logo: its operations, in order, with their pens, colours and positions.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "print/logo.h"
#include "support/test_desktop.h"

using numeric::Variant;
using ui::LineOp;
using ui::PointOp;

namespace {

constexpr ui::Color Fill = 0x99E7FF;
constexpr ui::Color Eyes = 0x183060;
constexpr ui::Color Smile = 0x0000FF;

constexpr size_t LowerFill = 276, UpperFill = 125, SidePoints = 556, TopPoints = 322;
constexpr size_t FillLines = LowerFill + UpperFill;
constexpr size_t OutlinePoints = SidePoints + TopPoints;

struct Logo {
    ui::Page page;
    std::vector<LineOp> lines;
    std::vector<PointOp> points;
    double currentX = 0, currentY = 0;
    int drawWidth = 0, drawStyle = 0;
};

Logo draw(const Variant& x, const Variant& y, int widthBefore = 1, int styleBefore = 0)
{
    testsupport::TestDesktop d;
    ui::Printer& p = d.desktop.printer();
    p.DrawWidth = widthBefore;
    p.DrawStyle = styleBefore;
    print::PubLogo(p, x, y);
    Logo logo{p.ops(), {}, {}, p.CurrentX, p.CurrentY, p.DrawWidth, p.DrawStyle};
    for (const ui::DrawOp& op : logo.page) {
        if (const auto* l = std::get_if<LineOp>(&op))
            logo.lines.push_back(*l);
        else if (const auto* pt = std::get_if<PointOp>(&op))
            logo.points.push_back(*pt);
    }
    return logo;
}

bool isSingle(double v) { return static_cast<double>(static_cast<float>(v)) == v; }
bool isWhole(double v) { return v == std::floor(v); }

}  // namespace

TEST(Logo, FillLinesThenOutlinePointsThenEyesAndSmile)
{
    const Logo logo = draw(9800, 1900);
    ASSERT_EQ(logo.page.size(), 1290u);  // 1298 operations less the 8 pen settings
    ASSERT_EQ(logo.lines.size(), FillLines + 2 + 9);
    ASSERT_EQ(logo.points.size(), OutlinePoints);
    for (size_t i = 0; i < logo.page.size(); ++i) {
        const bool point = i >= FillLines && i < FillLines + OutlinePoints;
        ASSERT_EQ(std::holds_alternative<PointOp>(logo.page[i]), point) << i;
    }

    for (size_t i = 0; i < logo.lines.size(); ++i) {
        const LineOp& l = logo.lines[i];
        const bool fill = i < FillLines;
        const bool eye = !fill && i < FillLines + 2;
        EXPECT_EQ(l.color, fill ? Fill : eye ? Eyes : Smile) << i;
        EXPECT_EQ(l.width, fill ? 2 : 4) << i;
        EXPECT_EQ(l.style, 2) << i;
        EXPECT_FALSE(l.box) << i;
        if (eye) {
            EXPECT_EQ(l.x1, l.x2) << i;
        } else {
            EXPECT_EQ(l.y1, l.y2) << i;
        }
        EXPECT_TRUE(isSingle(l.x1) && isSingle(l.y1) && isSingle(l.x2) && isSingle(l.y2)) << i;
        // The lower fill sits on whole twips, the upper fill on fractional ones.
        if (i < LowerFill) {
            EXPECT_TRUE(isWhole(l.y1)) << i;
        } else if (fill) {
            EXPECT_FALSE(isWhole(l.y1)) << i;
        }
    }
    for (size_t i = 0; i < logo.points.size(); ++i) {
        const PointOp& pt = logo.points[i];
        EXPECT_EQ(pt.color, ui::colors::Black) << i;
        EXPECT_EQ(pt.width, 2) << i;
        EXPECT_TRUE(isSingle(pt.x) && isSingle(pt.y)) << i;
        if (i < SidePoints) {
            EXPECT_TRUE(isWhole(pt.y)) << i;
        }
    }
}

TEST(Logo, FiguresAtTheSamplePosition)
{
    const Logo logo = draw(9800, 1900);
    ASSERT_EQ(logo.lines.size(), FillLines + 11);
    const struct {
        size_t line;
        double x1, y1, x2, y2;
    } cases[] = {
        {0, 9802, 1943, 10118, 1943},                                // first lower fill, k = 0
        {LowerFill, 9805, 1942.87f, 10115, 1942.87f},                 // first upper fill
        {FillLines - 1, 9929, 1902.03f, 9991, 1902.03f},              // last upper fill, k = 124
        {FillLines, 9928, 1980, 9928, 2053.6f},                       // left eye
        {FillLines + 1, 9992, 1980, 9992, 2053.6f},                   // right eye
        {FillLines + 2, 9892.8f, 2092, 9902.4f, 2092},                // first smile stroke
        {FillLines + 10, 10017.6f, 2092, 10027.2f, 2092},              // last smile stroke
    };
    for (const auto& c : cases) {
        const LineOp& l = logo.lines[c.line];
        EXPECT_NEAR(l.x1, c.x1, 0.01) << c.line;
        EXPECT_NEAR(l.y1, c.y1, 0.01) << c.line;
        EXPECT_NEAR(l.x2, c.x2, 0.01) << c.line;
        EXPECT_NEAR(l.y2, c.y2, 0.01) << c.line;
    }
    // The last lower fill line (k = 275) is at y 2218: c = 163.6 keeps it 2 twips inside.
    EXPECT_EQ(logo.lines[LowerFill - 1].y1, 2218);

    // The current position is the end of the last smile stroke.
    EXPECT_FLOAT_EQ(static_cast<float>(logo.currentX), 10027.2f);
    EXPECT_EQ(logo.currentY, 2092);
    EXPECT_EQ(logo.currentX, logo.lines.back().x2);

    // The outline fills the square of 320 twips exactly.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const PointOp& pt : logo.points) {
        left = std::min(left, pt.x);
        right = std::max(right, pt.x);
        top = std::min(top, pt.y);
        bottom = std::max(bottom, pt.y);
    }
    EXPECT_EQ(left, 9800);
    EXPECT_EQ(top, 1900);
    EXPECT_EQ(right, 10120);
    EXPECT_EQ(bottom, 2220);
}

TEST(Logo, LeavesPenWidthFourAndStyleTwoWhateverBefore)
{
    const struct {
        int width, style;
    } before[] = {{1, 0}, {2, 1}, {4, 2}, {7, 5}, {0, 3}};
    for (const auto& b : before) {
        const Logo logo = draw(9800, 1900, b.width, b.style);
        EXPECT_EQ(logo.drawWidth, 4) << b.width << "/" << b.style;
        EXPECT_EQ(logo.drawStyle, 2) << b.width << "/" << b.style;
        // The logo sets its own pens, so what was there before never reaches its operations.
        ASSERT_FALSE(logo.lines.empty());
        EXPECT_EQ(logo.lines.front().width, 2);
        EXPECT_EQ(logo.points.front().width, 2);
    }
}

TEST(Logo, EmptyPositionDrawsAtTheOrigin)
{
    const Logo logo = draw(Variant(), Variant());
    ASSERT_EQ(logo.lines.size(), FillLines + 11);
    EXPECT_EQ(logo.lines[0].x1, 2);
    EXPECT_EQ(logo.lines[0].y1, 43);
    EXPECT_EQ(logo.lines[0].x2, 318);
    EXPECT_FLOAT_EQ(static_cast<float>(logo.currentX), 227.2f);
    EXPECT_EQ(logo.currentY, 192);
    for (const PointOp& pt : logo.points) {
        EXPECT_GE(pt.x, 0);
        EXPECT_LE(pt.x, 320);
        EXPECT_GE(pt.y, 0);
        EXPECT_LE(pt.y, 320);
    }
}

TEST(Logo, IntegerAndDoublePositionsDrawTheSame)
{
    const struct {
        Variant x, y;
    } kinds[] = {
        {Variant(9800.0), Variant::ofInteger(1900)},
        {Variant::ofInteger(9800), Variant(1900.0)},
        {Variant::ofLong(9800), Variant(1900)},
    };
    const Logo expected = draw(Variant(9800.0), Variant(1900.0));
    for (size_t n = 0; n < std::size(kinds); ++n) {
        const Logo logo = draw(kinds[n].x, kinds[n].y);
        ASSERT_EQ(logo.lines.size(), expected.lines.size()) << n;
        ASSERT_EQ(logo.points.size(), expected.points.size()) << n;
        for (size_t i = 0; i < logo.lines.size(); ++i) {
            const LineOp &a = logo.lines[i], &b = expected.lines[i];
            EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.color == b.color &&
                        a.width == b.width && a.style == b.style)
                << n << " line " << i;
        }
        for (size_t i = 0; i < logo.points.size(); ++i) {
            const PointOp &a = logo.points[i], &b = expected.points[i];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.color == b.color && a.width == b.width) << n << " point " << i;
        }
    }
}

TEST(Logo, LowerRowsRoundHalvesToEven)
{
    // With LogoY 0.62 the first rows fall on 43.5, 44.5, 45.5 and 46.5 twips.
    const Logo logo = draw(0, 0.62);
    const double rows[] = {44, 44, 46, 46};
    for (size_t k = 0; k < std::size(rows); ++k) {
        EXPECT_EQ(logo.lines.at(k).y1, rows[k]) << k;
        EXPECT_EQ(logo.points.at(2 * k).y, rows[k]) << k;
        EXPECT_EQ(logo.points.at(2 * k + 1).y, rows[k]) << k;
    }
}

TEST(Logo, WritesNoTextAndLeavesThePageOpen)
{
    testsupport::TestDesktop d;
    ui::Printer& p = d.desktop.printer();
    const ui::Font fontBefore = p.font();
    p.ForeColor = 0x123456;
    print::PubLogo(p, 9800, 1900);
    EXPECT_TRUE(d.printDevice.documents.empty());
    EXPECT_TRUE(p.pending());
    EXPECT_EQ(p.font(), fontBefore);
    EXPECT_EQ(p.ForeColor, 0x123456u);

    p.EndDoc();
    ASSERT_EQ(d.printDevice.documents.size(), 1u);
    const ui::Document& doc = d.printDevice.documents[0];
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].size(), 1290u);
    for (const ui::DrawOp& op : doc.pages[0])
        EXPECT_FALSE(std::holds_alternative<ui::TextOp>(op));
}
