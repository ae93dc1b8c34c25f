// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The finance windows on a headless desktop, driven as a user drives it, and the closed forms
// the tests check their figures against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "finance/annuity.h"
#include "finance/windows.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/test_desktop.h"

namespace financetest {

// A finance window as built on a headless desktop, before anything shows it.
template <class Window>
class FinanceDesign : public ::testing::Test {
protected:
    FinanceDesign() { finance::registerFinanceWindows(d.desktop); }
    void SetUp() override { ASSERT_NE(d.desktop.form<Window>(Window::Name), nullptr); }

    Window& w() { return *d.desktop.form<Window>(Window::Name); }

    testsupport::TestDesktop d;
};

// A finance window open on a headless desktop.
template <class Window>
class FinanceWindow : public FinanceDesign<Window> {
protected:
    using FinanceDesign<Window>::d;
    using FinanceDesign<Window>::w;

    FinanceWindow() { d.desktop.show(Window::Name); }

    // Types into a box and leaves it for the Calculate button.
    void enter(ui::TextBox& box, std::string_view text) { d.type(box, text, &w().cmdCalculate); }
    void rate(std::string_view text) { enter(w().txtRate, text); }
    void months(int n) { d.scroll(w().scrMonth, n); }
};

class AnnuityWindow : public FinanceWindow<finance::frmAnnuity> {
protected:
    void deposit(std::string_view text) { enter(w().txtPay, text); }
    void future(std::string_view text) { enter(w().txtAmount, text); }
};

// Where Tab (forward) or Shift+Tab takes the focus from `from`, as the binder orders the
// focus: the next or previous control by TabIndex, round the window, among those a user can
// focus. nullptr when `from` is none of them.
inline ui::Control* tabNeighbour(const ui::Form& form, const ui::Control& from, bool forward)
{
    std::vector<ui::Control*> order;
    for (ui::Control* c : form.controls())
        if (c->focusable() && c->TabStop() && c->reachable())
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](const ui::Control* a, const ui::Control* b) { return a->TabIndex() < b->TabIndex(); });
    const auto at = std::find(order.begin(), order.end(), &from);
    if (at == order.end())
        return nullptr;
    const size_t i = static_cast<size_t>(at - order.begin()), n = order.size();
    return order[(forward ? i + 1 : i + n - 1) % n];
}

// The number a formatted amount shows ("4,350.76", "3,600.").
inline double shown(std::string text)
{
    std::erase(text, ',');
    return std::stod(text);
}

// The future value of n deposits P made at the start of each month at the annual rate r,
// compounded monthly: P (1 + i) ((1 + i)^n - 1) / i with i = r / 12; P n without interest.
inline long double futureOfDeposits(long double P, long double r, int n)
{
    const long double i = r / 12;
    if (i == 0)
        return P * n;
    return P * (1 + i) * (std::pow(1 + i, static_cast<long double>(n)) - 1) / i;
}

// The deposit that reaches the future amount F on the same terms.
inline long double depositFor(long double F, long double r, int n)
{
    return F / futureOfDeposits(1, r, n);
}

// Half away from zero to cents, as the amount pattern shows a value.
inline long double cents(long double v)
{
    return std::floor(v * 100 + 0.5L) / 100;
}

// A user doing anything at random on a finance window, from a given seed so that a failing
// step fails the same way on every run of that seed. Each step runs one of the actions, drawn
// evenly (an action listed twice comes twice as often); then every message shown must be one of
// `known`, and the window's own checks must hold. Stops at the first step that fails, naming it.
class RandomUser {
public:
    RandomUser(testsupport::TestDesktop& d, unsigned seed, std::vector<std::string_view> inputs,
               std::set<std::string> known)
        : d_(d), inputs_(std::move(inputs)), known_(std::move(known)), random_(seed)
    {
    }

    // Types one of the inputs into one of the boxes, then moves to one of `then`.
    void type(std::initializer_list<ui::TextBox*> boxes, std::initializer_list<ui::Control*> then)
    {
        d_.type(*any(boxes), input(), any(then));
    }
    // Types one of the inputs into one of the boxes, then moves to `then` (or stays).
    void type(std::initializer_list<ui::TextBox*> boxes, ui::Control* then = nullptr)
    {
        d_.type(*any(boxes), input(), then);
    }
    // Moves one of the bars to any position; `pastTheLow`: a quarter of the time to one below
    // its low end, the low end or one above.
    void scroll(std::initializer_list<ui::ScrollBar*> bars, bool pastTheLow)
    {
        ui::ScrollBar& bar = *any(bars);
        const int lo = std::min(bar.Min(), bar.Max()), hi = std::max(bar.Min(), bar.Max());
        d_.scroll(bar, pastTheLow && pick(4) == 0 ? lo + pick(3) - 1 : lo + pick(hi - lo + 1));
    }
    // One step up or down.
    void step(ui::ScrollBar& bar) { d_.scroll(bar, bar.Value() + (pick(2) ? 1 : -1)); }
    // Clicks one of the controls, answering Yes or No to whatever it asks.
    void click(std::initializer_list<ui::Control*> controls)
    {
        d_.dialogs.answers.push_back(pick(2) ? ui::MsgResult::Yes : ui::MsgResult::No);
        d_.click(*any(controls));
        d_.dialogs.answers.clear();
    }
    // Enter or a digit.
    void key(ui::Form& form) { d_.keyPress(form, pick(2) ? ui::keys::Return : '0' + pick(10)); }
    // Once in 20 times, closes the window (with its close box, or `exit`) and opens it again.
    template <class Window>
    void reopen(Window& w, ui::Button* exit = nullptr)
    {
        if (pick(20) != 0)
            return;
        if (exit)
            d_.click(*exit);
        else
            d_.closeBox(w);
        d_.desktop.show(Window::Name);
    }

    void run(int steps, const std::vector<std::function<void()>>& actions, const std::function<void()>& check)
    {
        for (int step = 0; step < testsupport::actions(steps); ++step) {
            actions[static_cast<size_t>(pick(static_cast<int>(actions.size())))]();
            SCOPED_TRACE(step);
            for (const auto& m : d_.messages())
                ASSERT_TRUE(known_.count(m.text)) << m.text;
            d_.dialogs.messages.clear();
            check();
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    template <class T>
    T any(std::initializer_list<T> items)
    {
        return items.begin()[pick(static_cast<int>(items.size()))];
    }
    std::string_view input() { return inputs_[static_cast<size_t>(pick(static_cast<int>(inputs_.size())))]; }

    testsupport::TestDesktop& d_;
    std::vector<std::string_view> inputs_;
    std::set<std::string> known_;
    std::mt19937 random_;
};

// A printed page's lines: the texts drawn at one height, in drawing order, joined.
inline std::vector<std::string> printedLines(const ui::Page& page)
{
    std::map<double, std::string> byHeight;
    for (const auto& t : testsupport::texts(page))
        byHeight[t.y] += t.text;
    std::vector<std::string> out;
    for (auto& [y, text] : byHeight)
        out.push_back(text);
    return out;
}

// Money as a table gives it out: digits, a point and two decimals, a sign before a debt.
inline bool plainCents(const std::string& value)
{
    const size_t first = !value.empty() && value[0] == '-' ? 1 : 0, point = value.find('.');
    return point != std::string::npos && point > first && point + 3 == value.size() &&
           value.find_first_not_of("0123456789", first) == point &&
           value.find_first_not_of("0123456789", point + 1) == std::string::npos;
}

// The significant digits of a plain number ("0.00125" has 3, "1200" 4, "1.5E+20" 2).
inline int significantDigits(const std::string& value)
{
    std::string digits;
    for (char c : value.substr(0, value.find('E')))
        if (c >= '0' && c <= '9')
            digits += c;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (value.find('.') != std::string::npos)
        digits.erase(digits.find_last_not_of('0') + 1);
    return static_cast<int>(digits.size());
}

// A page's lines as their texts, in drawing order.
inline std::vector<std::vector<std::string>> printedCells(const ui::Page& page)
{
    std::map<double, std::vector<std::string>> byHeight;
    for (const auto& t : testsupport::texts(page))
        byHeight[t.y].push_back(t.text);
    std::vector<std::vector<std::string>> out;
    for (auto& [y, cells] : byHeight)
        out.push_back(cells);
    return out;
}

}  // namespace financetest
