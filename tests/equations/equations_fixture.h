// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The equation window on a headless desktop below the launcher, driven as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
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

// A caption as read: each run of blanks one blank, none at its ends.
inline std::string squeezed(const std::string& text)
{
    std::istringstream in(text);
    std::string out, word;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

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

// Places after the decimal point of a shown answer (" 1,234.5678" has 4).
inline int shownPlaces(const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos || text.find('E') != std::string::npos)
        return 0;
    size_t digits = point + 1;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return static_cast<int>(digits - point - 1);
}

// Whether the real answers on `lines` (0 to 2) of a solved quadratic or cubic (k[0] = 0 for a
// quadratic) are its roots as shown: each leaves a residual below 10^-6 of its own terms, or
// the polynomial changes sign within half a unit of the last digit shown.
inline ::testing::AssertionResult realAnswersAreRoots(const double (&k)[4], const std::string (&lines)[3])
{
    for (int line = 0; line < 3; ++line) {
        const std::optional<double> x = shownNumber(lines[line]);
        if (!x)
            continue;
        if (std::abs(cubicValue(k, *x)) <= 1e-6L * termSize(k, *x))
            continue;
        const long double h = 0.5L * std::pow(10.0L, -shownPlaces(lines[line])) + 1e-15L * std::abs(*x);
        const long double below = cubicValue(k, *x - h), above = cubicValue(k, *x + h);
        if ((below <= 0 && above >= 0) || (below >= 0 && above <= 0))
            continue;
        return ::testing::AssertionFailure() << "line " << line << ":" << lines[line] << " leaves "
                                             << static_cast<double>(cubicValue(k, *x)) << ", its terms "
                                             << static_cast<double>(termSize(k, *x));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace eqtest
