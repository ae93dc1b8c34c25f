// The equation window on a headless desktop below the launcher, driven as a user drives it.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace eqtest
