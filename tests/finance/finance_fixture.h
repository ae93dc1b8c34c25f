// The finance windows on a headless desktop, driven as a user drives it, and the closed forms
// the tests check their figures against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "finance/annuity.h"
#include "finance/windows.h"
#include "support/print_pages.h"
#include "support/test_desktop.h"

namespace financetest {

// A finance window open on a headless desktop.
template <class Window>
class FinanceWindow : public ::testing::Test {
protected:
    FinanceWindow()
    {
        finance::registerFinanceWindows(d.desktop);
        d.desktop.show(Window::Name);
    }

    Window& w() { return *d.desktop.form<Window>(Window::Name); }

    // Types into a box and leaves it for the Calculate button.
    void enter(ui::TextBox& box, std::string_view text) { d.type(box, text, &w().cmdCalculate); }
    void rate(std::string_view text) { enter(w().txtRate, text); }
    void months(int n) { d.scroll(w().scrMonth, n); }

    testsupport::TestDesktop d;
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

}  // namespace financetest
