// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of the finance windows' figures: each figure a window computes,
// under its caption, in one notice after the action that made it; Calculate tells them all. Never
// the figure the user typed as it is left, and nothing while the user only types.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "finance_fixture.h"

namespace {

using Said = std::vector<std::string>;

// A caption as a reader speaks it: its runs of blanks as one.
std::string spoken(const std::string& caption)
{
    std::string out;
    for (char c : caption)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// "<caption> <figure>" for each figure as the screen shows it, in one notice.
std::string told(std::initializer_list<std::pair<const ui::Control*, const ui::Control*>> figures)
{
    std::string out;
    for (auto [caption, figure] : figures)
        out += (out.empty() ? "" : ", ") + spoken(caption->Caption()) + " " + spoken(figure->Caption());
    return out;
}

// What a row's user did: the window's Calculate key, what was told, and what it tells.
struct Told {
    ui::Control* calculate;
    std::string computed, all;
};

class Heard : public ::testing::Test {
public:
    Heard() { finance::registerFinanceWindows(d.desktop); }

    template <class W>
    W& open()
    {
        d.desktop.show(W::Name);
        return *d.desktop.form<W>(W::Name);
    }
    // Types into a box as a user does, key by key, and leaves it by Tab.
    void typeAndTab(ui::Form& f, ui::TextBox& box, const std::string& text)
    {
        d.focus(box);
        d.keys(f, text);
        d.shownNow.announced.clear();
        ui::input::tab(f);
    }
    const Said& said() const { return d.announcements(); }

    testsupport::TestDesktop d;
};

// Each window: a figure typed and left tells what it computed from it; Calculate tells every figure.
TEST_F(Heard, EachFinanceWindowTellsWhatItComputedAfterTabAndOnCalculate)
{
    struct Row {
        const char* name;
        // The user's part: what must be told then, and on the window's Calculate key, which
        // tells every figure shown.
        std::function<Told(Heard&)> act;
    };
    const Row rows[] = {
        {"loan",
         [](Heard& t) {
             auto& w = t.open<finance::frmLoan>();
             t.typeAndTab(w, w.txtRate, "6.5");
             t.typeAndTab(w, w.txtAmount, "100000");
             return Told{&w.cmdCalculate, told({{&w.lblPayment, &w.txtPay}, {&w.lblSm, &w.lblSum}}),
                              told({{&w.lblAmount, &w.txtAmount}, {&w.lblPayment, &w.txtPay}, {&w.lblSm, &w.lblSum}})};
         }},
        {"present amount",
         [](Heard& t) {
             auto& w = t.open<finance::frmPresent>();
             t.typeAndTab(w, w.txtRate, "6");
             t.typeAndTab(w, w.txtPay, "250");
             return Told{&w.cmdCalculate, told({{&w.lblPresent, &w.txtAmount}, {&w.lblSum1, &w.lblSum2}}),
                              told({{&w.lblPresent, &w.txtAmount}, {&w.lblPay, &w.txtPay}, {&w.lblSum1, &w.lblSum2}})};
         }},
        {"annuity",
         [](Heard& t) {
             auto& w = t.open<finance::frmAnnuity>();
             t.typeAndTab(w, w.txtRate, "12");
             t.typeAndTab(w, w.txtPay, "100");
             return Told{&w.cmdCalculate, told({{&w.lblAmount, &w.txtAmount}, {&w.lblSm, &w.lblSum}}),
                              told({{&w.lblPay, &w.txtPay}, {&w.lblAmount, &w.txtAmount}, {&w.lblSm, &w.lblSum}})};
         }},
        {"savings and bond",
         [](Heard& t) {
             auto& w = t.open<finance::frmBond>();
             t.typeAndTab(w, w.txtRate, "5");
             t.typeAndTab(w, w.txtAmount, "1000");
             return Told{&w.cmdCalculate, told({{&w.lblPay, &w.txtTom}}),
                         told({{&w.lblPresent, &w.txtAmount}, {&w.lblPay, &w.txtTom}})};
         }},
        {"mutual financing",
         [](Heard& t) {
             auto& w = t.open<finance::frmGye>();
             t.typeAndTab(w, w.txtBBB[1], "1000000");
             t.typeAndTab(w, w.txtBBB[2], "10");
             t.typeAndTab(w, w.txtBBB[3], "5");
             t.d.shownNow.announced.clear();
             t.d.click(w.cmdCalc);
             const std::string total = told({{&w.lblBBB[4], &w.lblAAA[0]}});
             return Told{&w.cmdCalc, total, total};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [calculate, computed, all] = row.act(*this);
        ASSERT_NE(computed.find_first_of("0123456789"), std::string::npos) << "nothing computed: " << computed;
        EXPECT_EQ(said(), Said{computed});
        d.shownNow.announced.clear();
        d.click(*calculate);
        EXPECT_EQ(said(), Said{all});
        d.shownNow.announced.clear();
    }
}

// Typing says nothing of its own: the reader echoes the keys, and a figure the user typed is no
// news when the focus leaves it.
TEST_F(Heard, WhatTheUserTypesIsNotTold)
{
    auto& w = open<finance::frmLoan>();
    d.focus(w.txtRate);
    d.shownNow.announced.clear();
    d.keys(w, "6.5");
    d.focus(w.txtAmount);
    d.keys(w, "100000");
    EXPECT_EQ(said(), Said{});
}

}  // namespace
