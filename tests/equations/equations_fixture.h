// The equation window on a headless desktop below the launcher, driven as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equations/frmEqtns.h"
#include "equations/windows.h"
#include "numeric/text.h"
#include "support/launcher.h"
#include "support/test_desktop.h"

namespace eqtest {

using equations::frmEqtns;

// A box number and what is typed into it.
using Typed = std::vector<std::pair<int, const char*>>;

class EquationWindow : public ::testing::Test {
protected:
    EquationWindow()
    {
        testsupport::showLauncher(d, equations::registerEquationWindows);
        d.desktop.show(frmEqtns::Name);
    }

    frmEqtns& w() { return *d.desktop.form<frmEqtns>(frmEqtns::Name); }
    ui::TextBox& box(int n) { return w().txtBBB[n]; }
    std::string answer(int line) { return w().lblAns[line].Caption(); }

    void kind(int k) { d.click(w().optEqn[k]); }
    // Types into a box and leaves it for the Solve button, as a click on Solve would.
    void enter(int n, std::string_view text) { d.type(box(n), text, &w().cmdCalc); }
    void enter(const Typed& typed)
    {
        for (const auto& [n, text] : typed)
            enter(n, text);
    }
    void solve() { d.click(w().cmdCalc); }

    testsupport::TestDesktop d;
};

// The number a real answer line shows (" 2", " 1,234.5", " -0.5"); nullopt for a complex
// or empty line.
inline std::optional<double> shownNumber(std::string text)
{
    if (text.find('i') != std::string::npos)
        return std::nullopt;
    std::erase(text, ',');
    if (text.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    return numeric::CDbl(text);
}

// |f(x)| of a cubic (a = 0 for a quadratic) against the size of its terms.
inline double relativeResidual(const double k[4], double x)
{
    const double terms[4] = {k[0] * x * x * x, k[1] * x * x, k[2] * x, k[3]};
    double sum = 0, size = 0;
    for (double t : terms) {
        sum += t;
        size += std::abs(t);
    }
    return size == 0 ? 0 : std::abs(sum) / size;
}

// f(x) of a cubic, and the size of its terms, in long double so that no term overflows.
inline long double cubicValue(const double k[4], long double x)
{
    return ((k[0] * x + k[1]) * x + k[2]) * x + k[3];
}
inline long double termSize(const double k[4], long double x)
{
    return std::abs(k[0] * x * x * x) + std::abs(k[1] * x * x) + std::abs(k[2] * x) + std::abs(k[3]);
}

// Whether the real answers on `lines` (0 to 2) of a solved quadratic or cubic (k[0] = 0 for a
// quadratic) with the verdict `verdict` are its roots. Each leaves a residual below 10^-6 of its
// own terms. The roots not found by the Newton iteration may leave more: the quadratic formula
// and the deflation of the cubic subtract quantities as large as the terms at the largest root,
// so 10^-12 of those (10^4 roundings), and a root deflated from the Newton root keeps that root's
// residual. The Newton roots (line 0 of the verdicts with one real root and with three distinct
// ones, and the two deflated from it) show eleven decimals: a number within half a unit of the
// last of them may take the answer's place.
inline ::testing::AssertionResult realAnswersAreRoots(const double (&typed)[4], const std::string (&lines)[3],
                                                      const std::string& verdict)
{
    double k[4] = {typed[0], typed[1], typed[2], typed[3]};
    if (verdict == " 3 (2-Same) Real Number Ans." + std::string(11, ' ') + ". ") {
        // A cubic without constant whose b^2 - 4ac is below 10^-13 counts as having a double
        // root at -b / 2a: a root of the cubic whose c makes b^2 - 4ac zero.
        if (k[3] != 0 || !(std::abs(k[1] * k[1] - 4 * k[0] * k[2]) < 1e-13))
            return ::testing::AssertionFailure() << "a near double root where there is none";
        k[2] = k[1] * k[1] / (4 * k[0]);
    }
    const bool threeByNewton = verdict.starts_with(" 3 Real Number Answers");
    const bool oneByNewton = verdict.starts_with(" Only 1 Real Number Ans.");
    std::optional<double> x[3];
    long double largest = 0;
    for (int line = 0; line < 3; ++line)
        if ((x[line] = shownNumber(lines[line])))
            largest = std::max(largest, termSize(k, *x[line]));
    const double halfUnit = 0.5e-11;
    // What the deflation starts from: the Newton root within its rounding.
    long double newtonResidual = 0;
    if (threeByNewton && x[0])
        newtonResidual = std::max(std::abs(cubicValue(k, *x[0] - halfUnit)), std::abs(cubicValue(k, *x[0] + halfUnit)));
    for (int line = 0; line < 3; ++line) {
        if (!x[line])
            continue;
        const bool newton = threeByNewton || (oneByNewton && line == 0);
        const bool iterated = newton && line == 0;
        const long double allowance = iterated ? 0 : 1e-12L * largest + (line > 0 ? newtonResidual : 0);
        const auto root = [&](long double y) {
            return std::abs(cubicValue(k, y)) <= 1e-6L * termSize(k, y) + allowance;
        };
        const double h = newton ? halfUnit : 0;
        const long double lo = *x[line] - h, hi = *x[line] + h;
        const long double below = cubicValue(k, lo), above = cubicValue(k, hi);
        const bool signChange = (below <= 0 && above >= 0) || (below >= 0 && above <= 0);
        if (root(*x[line]) || (h > 0 && (root(lo) || root(hi) || signChange)))
            continue;
        return ::testing::AssertionFailure() << "line " << line << ":" << lines[line] << " leaves "
                                             << static_cast<double>(cubicValue(k, *x[line])) << ", its terms "
                                             << static_cast<double>(termSize(k, *x[line])) << ", the largest "
                                             << static_cast<double>(largest);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace eqtest
