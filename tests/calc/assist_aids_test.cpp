// The Assist panel, the set-up every aid runs first, the frame of the interval aids and the
// slope aid, driven through the calculator's keys.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/assist/aid_look.h"
#include "calc/palette.h"
#include "calc_keys.h"

namespace {

using calctest::Session;

// Keys typed as a number: a minus sign becomes +/- after the digits.
std::string typed(double v)
{
    std::string s = numeric::CStr(std::abs(v));
    return v < 0 ? s + " +/-" : s;
}

// Memories 1 and 2 hold the interval, typed and added with the memory keys, then the formula
// is typed in the equation panel.
void prepare(Session& s, const std::string& formula, double m1 = 0, double m2 = 0)
{
    s.press(typed(m1) + " M+1 CA " + typed(m2) + " M+2 CA");
    calctest::typeFormula(s, formula);
}

TEST(AssistProbe, SlopeOfSquare)
{
    Session s;
    prepare(s, "T x2");
    s.press("Eqn");
    s.d.desktop.form<calc::KavoCalc>(calc::KavoCalc::Name);
    s.k().cmdAssist.onClick();
    s.d.dialogs.inputs.push_back("3");
    s.k().cmdSlope.onClick();
    EXPECT_EQ(s.messages(), std::vector<std::string>{});
    EXPECT_EQ(s.display(), "6");
    EXPECT_EQ(s.k().Memories[3], 6);
    s.k().Memories[1] = 1; s.k().Memories[2] = 2;
    s.k().PubAssistSetUp();
    s.k().FormCode = calc::NoForm;
    s.k().FindGesu();
    EXPECT_EQ(s.k().FormCode, 3);
}

}  // namespace
