// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mutual financing (Gye) window: its inputs and their messages, the whole parts checked
// against the geometric split and the largest-remainder rule, its printout and a random user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "finance/gye.h"
#include "finance/windows.h"
#include "finance_fixture.h"
#include "support/print_pages.h"
#include "support/test_desktop.h"

using finance::frmGye;

namespace {

class GyeWindow : public financetest::FinanceWindow<frmGye> {
protected:
    ui::TextBox& box(int i) { return w().txtBBB[static_cast<size_t>(i)]; }
    // Types into an input box and leaves it for Calculate.
    void enter(int i, std::string_view text) { d.type(box(i), text, &w().cmdCalc); }
    void inputs(const std::string& amount, const std::string& members, const std::string& rate)
    {
        enter(1, amount);
        enter(2, members);
        enter(3, rate);
    }
    std::vector<std::string> parts()
    {
        std::vector<std::string> out;
        for (int k = 1; k <= 24; ++k)
            if (!w().lblAAA[static_cast<size_t>(k)].Caption().empty())
                out.push_back(w().lblAAA[static_cast<size_t>(k)].Caption());
        return out;
    }
};

ui::Message exclamation(const std::string& text, const std::string& title)
{
    return {text, title, ui::MsgIcon::Exclamation, ui::MsgButtons::OK};
}

const std::string Range = "  Vantorel  ";

// The exact parts: the payment that repays A in N months at i = R / 1200, discounted over
// each number's months.
std::vector<long double> exactParts(long double A, int N, long double R)
{
    const long double i = R / 1200, growth = std::pow(1 + i, static_cast<long double>(N));
    long double part = A * i * growth / (growth - 1);
    std::vector<long double> out;
    for (int k = 1; k <= N; ++k)
        out.push_back(part /= 1 + i);
    return out;
}

}  // namespace

TEST_F(GyeWindow, SplitsTheAmountIntoWholePartsThatAddUpToIt)
{
    const struct {
        const char *amount, *members, *rate;
        std::vector<std::string> parts;
        const char* total;
    } cases[] = {
        {"100", "3", "12", {"34.", "33.", "33."}, "100."},
        {"1000", "5", "12", {"204.", "202.", "200.", "198.", "196."}, "1,000."},
        {"1,000", "2", "1", {"500.", "500."}, "1,000."},  // 500.2 and 499.8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount + std::string(" / ") + c.members + " / " + c.rate);
        inputs(c.amount, c.members, c.rate);
        d.click(w().cmdCalc);
        EXPECT_EQ(parts(), c.parts);
        EXPECT_EQ(w().lblAAA[0].Caption(), c.total);
        for (int k = 1; k <= 24; ++k)
            EXPECT_EQ(w().txtMonth[static_cast<size_t>(k)].Visible(), k <= static_cast<int>(c.parts.size())) << k;
        EXPECT_TRUE(d.messages().empty());
    }

    inputs("1000000", "12", "12");
    d.click(w().cmdCalc);
    const auto shown = parts();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown.front(), "87,969.");
    EXPECT_EQ(shown.back(), "78,849.");
    EXPECT_EQ(w().lblAAA[0].Caption(), "1,000,000.");
}

using RandomGye = testsupport::Seeded<GyeWindow>;

TEST_P(RandomGye, ThePartsAlwaysAddUpToTheAmountAndTheLargestRemaindersGetTheUnits)
{
    std::mt19937 random(GetParam());
    for (int run = 0; run < 300; ++run) {
        const long long A = 1 + static_cast<long long>(random() % 1000000000ULL);
        const int N = 2 + static_cast<int>(random() % 23);
        const int hundredths = 100 + static_cast<int>(random() % 9901);  // 1 % to 100 %
        const std::string R = std::to_string(hundredths / 100) + "." + std::to_string(100 + hundredths % 100).substr(1);
        SCOPED_TRACE(std::to_string(A) + " / " + std::to_string(N) + " / " + R);
        inputs(std::to_string(A), std::to_string(N), R);
        d.click(w().cmdCalc);
        ASSERT_TRUE(d.messages().empty());
        long long sum = 0;
        const auto exact = exactParts(static_cast<long double>(A), N, std::stold(R));
        double lowestBumped = 2, highestKept = -1;
        for (int k = 1; k <= N; ++k) {
            const long long part = w().GyePart[static_cast<size_t>(k)].toDouble();
            sum += part;
            const long double whole = std::floor(exact[static_cast<size_t>(k - 1)]);
            const double remainder = static_cast<double>(exact[static_cast<size_t>(k - 1)] - whole);
            ASSERT_TRUE(part == whole || part == whole + 1) << k;
            if (part == whole + 1)
                lowestBumped = std::min(lowestBumped, remainder);
            else
                highestKept = std::max(highestKept, remainder);
        }
        ASSERT_EQ(sum, A);
        ASSERT_GE(lowestBumped + 1e-6, highestKept);
        ASSERT_EQ(w().GyePart[0].toDouble(), static_cast<double>(A));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGye, testsupport::seeds(), testsupport::seedName);

namespace {

struct Input {
    int box;
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* title;
    const char* shown;    // what the box shows afterwards
};

const Input Inputs[] = {
    {1, "1000000000", nullptr, nullptr, "1,000,000,000."},
    {1, "1000000001", " Sorry!  Too  Long/Big  ... ", "  Vantorel  ", ""},
    {1, "0.5", " Sorry!  No Decimal Fraction. ", "  Vantorel  ", ""},
    {1, "0", " Sorry!  No Decimal Fraction. ", "  Vantorel  ", ""},
    {1, "-5", " Sorry!  No Decimal Fraction. ", "  Vantorel  ", ""},
    {1, "1,000", nullptr, nullptr, "1,000."},
    {1, "1e40", " Sorry!  Too  Long/Big  ... ", "  Vantorel  ", ""},
    {2, "2.5", " Sorry!  2 - 24 ", "  Vantorel  ", ""},
    {2, "25", " Sorry!  2 - 24 ", "  Vantorel  ", ""},
    {2, "1", " Sorry!  2 - 24 ", "  Vantorel  ", ""},
    {2, "24", nullptr, nullptr, "24"},
    {2, "1e40", " Sorry!  2 - 24 ", "  Vantorel  ", ""},
    {3, "0.5", " Sorry!  ( Rate = 1 - 100 % ) ", "  Vantorel  ", ""},
    {3, "101", " Sorry!  ( Rate = 1 - 100 % ) ", "  Vantorel  ", ""},
    {3, "1", nullptr, nullptr, "1."},
    {3, "1.25", nullptr, nullptr, "1.25"},
    {3, "100", nullptr, nullptr, "100."},
    {3, "12.5", nullptr, nullptr, "12.5"},
    {1, "abc", " Please Enter Number Only ! ", "   Vantorel  ", "before"},
    {2, "       ", " Please Enter Number Only ! ", "   Vantorel  ", "before"},
    {3, "      ", nullptr, nullptr, ""},
    {1, " ", nullptr, nullptr, ""},
};

}  // namespace

TEST_F(GyeWindow, EachInputBoxRefusesWhatLiesBeyondItsRangeWithItsMessage)
{
    for (const auto& c : Inputs) {
        SCOPED_TRACE(std::to_string(c.box) + ": '" + c.typed + "'");
        d.dialogs.messages.clear();
        ui::TextBox& b = box(c.box);
        b.setText("before");  // what the box showed when it got the focus
        const numeric::Decimal before = w().GyeInput[static_cast<size_t>(c.box)];
        d.focus(b);
        d.type(b, c.typed, &w().cmdCalc);
        if (c.message) {
            EXPECT_EQ(d.messages(), std::vector<ui::Message>{exclamation(c.message, c.title)});
            EXPECT_EQ(w().ActiveControl(), &b);
            EXPECT_TRUE(w().GyeInput[static_cast<size_t>(c.box)] == before);  // kept
            EXPECT_EQ(b.BackColor(), ui::colors::White);  // the focus is back in it
        } else {
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(b.BackColor(), ui::Color{0xCCFFFF});
        }
        EXPECT_EQ(b.Text(), c.shown);
        if (b.hasFocus())
            b.setText("");  // so that the box can be left
        d.focus(w().cmdCalc);
    }
    // 1 to 6 blanks count as empty: the input is no longer given.
    EXPECT_TRUE(w().GyeInput[3].isZero());
    EXPECT_TRUE(w().GyeInput[1].isZero());
}

TEST_F(GyeWindow, EnterInAnEmptyBoxTakesWhatTheBoxBeforeShows)
{
    enter(1, "12");
    d.focus(box(2));
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &box(3));
    EXPECT_EQ(box(2).Text(), "12");
    EXPECT_TRUE(w().GyeInput[2] == numeric::Decimal(12));
    EXPECT_TRUE(d.messages().empty());
    d.keyPress(w(), ui::keys::Return);  // the rate box takes "12" from the number box
    EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
    EXPECT_TRUE(w().GyeInput[3] == numeric::Decimal(12));

    // A copied 1,000. is no number of members.
    d.click(w().cmdDelete);
    EXPECT_EQ(w().ActiveControl(), &box(1));
    d.type(box(1), "1,000");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(w().ActiveControl(), &box(2));
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Sorry!  2 - 24 "});
    EXPECT_EQ(w().ActiveControl(), &box(2));

    // Enter with a text that is no number: its own title, the text from before, the focus stays.
    d.dialogs.messages.clear();
    d.type(box(2), "x");
    d.keyPress(w(), ui::keys::Return);
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{exclamation(" Please Enter Number Only ! ", " Vantorel ")});
    EXPECT_EQ(box(2).Text(), "");
    EXPECT_EQ(w().ActiveControl(), &box(2));
}

TEST_F(GyeWindow, NothingIsComputedWithAnInputMissingAndAnInputBoxEmptiesTheResults)
{
    enter(1, "1000");
    enter(3, "12");
    d.click(w().cmdCalc);
    EXPECT_TRUE(parts().empty());
    d.click(w().cmdPrint);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.printDevice.documents.empty());
    enter(2, "5");
    d.click(w().cmdCalc);
    EXPECT_EQ(parts().size(), 5u);
    d.focus(box(3));
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(w().lblAAA[0].Caption(), "");
    EXPECT_FALSE(w().txtMonth[1].Visible());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(GyeWindow, ACalcClickThatARefusedAmountStopsComputesNothing)
{
    inputs("3", "24", "2.5");
    d.click(w().cmdCalc);
    ASSERT_EQ(parts().size(), 24u);
    d.type(box(1), "0.5");
    d.click(w().cmdCalc);  // the refusal takes the focus back before Calc runs
    EXPECT_EQ(d.messages(), std::vector<ui::Message>{exclamation(" Sorry!  No Decimal Fraction. ", Range)});
    EXPECT_EQ(w().ActiveControl(), &box(1));
    EXPECT_EQ(box(1).Text(), "");
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(w().lblAAA[0].Caption(), "");
}

TEST_F(GyeWindow, ClearAndExitForgetTheInputs)
{
    inputs("1000", "5", "12");
    d.click(w().cmdCalc);
    d.click(w().cmdDelete);
    EXPECT_EQ(box(1).Text(), "");
    EXPECT_TRUE(w().GyeInput[2].isZero());
    EXPECT_TRUE(parts().empty());
    inputs("1000", "5", "12");
    d.click(w().cmdExit);
    EXPECT_FALSE(w().Loaded());
    d.desktop.show(frmGye::Name);
    EXPECT_TRUE(w().GyeInput[1].isZero());
    EXPECT_EQ(w().lblCondi[1].Caption(), "1. Every Number receives same Amount.");
    EXPECT_EQ(w().lblCondi[3].Caption(), "3. Receivers pay also when receiving. ");
    EXPECT_EQ(w().ActiveControl(), &box(1));
    EXPECT_EQ(box(1).BackColor(), ui::colors::White);
}

TEST_F(GyeWindow, EveryButtonHasItsClickHandler)
{
    EXPECT_EQ(testsupport::unattachedClicks(w()), std::vector<std::string>{});
}

// ---- the printout ----

namespace {

const testsupport::Type Body{14};

}  // namespace

TEST_F(GyeWindow, PrintsTheInputsEachNumbersPartAndTheTotal)
{
    for (int N : {12, 13}) {
        SCOPED_TRACE(N);
        inputs("1000000", std::to_string(N), "12");
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrint);
        EXPECT_EQ(d.messageTexts(), std::vector<std::string>{" Print out ??? "});
        EXPECT_EQ(w().ActiveControl(), &w().cmdCalc);
        ASSERT_FALSE(d.printDevice.documents.empty());
        const auto& doc = d.printDevice.documents.back();
        ASSERT_EQ(doc.pages.size(), 1u);
        const auto texts = testsupport::texts(doc.pages[0]);
        const double line = Body.line();
        auto at = [&](int row) { return (row - 1) * line; };
        std::vector<testsupport::PrintedText> expected = {
            {Body.tab(30), at(7), "Amount  : ", 14},      {Body.tab(50), at(7), "1,000,000.", 14},
            {Body.tab(30), at(9), "Number  : ", 14},      {Body.tab(52), at(9), std::to_string(N), 14},
            {Body.tab(30), at(11), "APRate  : ", 14},     {Body.tab(52), at(11), "12.", 14},
            {Body.after(52, "12."), at(11), " % ", 14},
        };
        int row = 14;
        for (int k = 1; k <= N; ++k) {
            expected.push_back({Body.tab(k < 10 ? 42 : 41), at(row), std::to_string(k), 14});
            expected.push_back({Body.tab(52), at(row), w().lblAAA[static_cast<size_t>(k)].Caption(), 14});
            row += N < 13 ? 2 : 1;
        }
        expected.push_back({Body.tab(36), at(row + 1), "Total  :  ", 14});
        expected.push_back({Body.tab(50), at(row + 1), "1,000,000.", 14});
        expected.push_back({9000, 13000, "Vantorel", 8});
        EXPECT_EQ(texts, expected);
        for (const auto& f : testsupport::figures(doc.pages[0])) {
            EXPECT_GE(f.y, 12900);
            EXPECT_GE(f.x, 9800);
        }
        EXPECT_FALSE(testsupport::figures(doc.pages[0]).empty());
        d.dialogs.messages.clear();
    }
    // No prints nothing.
    d.click(w().cmdPrint);
    EXPECT_EQ(d.printDevice.documents.size(), 2u);
}

// ---- anything a user may do ----

using GyeRandomUser = testsupport::Seeded<GyeWindow>;

TEST_P(GyeRandomUser, StaysConsistentWhateverTheUserTypesOrClicks)
{
    financetest::RandomUser user(d, GetParam(),
                                 {"abc", "-5", "", " ", "      ", "       ", "1,000", "1e40", "0.5", "2.5", "100",
                                  "1000000000", "1000000001", "24", "25", "12", "1", "101", "12.5", "3", "계"},
                                 {" Please Enter Number Only ! ", " Sorry!  No Decimal Fraction. ",
                                  " Sorry!  Too  Long/Big  ... ", " Sorry!  2 - 24 ", " Sorry!  ( Rate = 1 - 100 % ) ",
                                  " Print out ??? "});
    auto type = [&] {
        user.type({&box(1), &box(2), &box(3)}, {&box(1), &box(2), &box(3), &w().cmdCalc, &w().cmdDelete});
    };
    user.run(
        2000,
        {type, type,
         [&] {
             user.type({&box(1), &box(2), &box(3)});
             d.keyPress(w(), ui::keys::Return);
         },
         [&] { user.click({&w().cmdCalc, &w().cmdDelete, &w().cmdPrint}); }, [&] { d.click(w().cmdCalc); },
         [&] { user.reopen(w(), &w().cmdExit); }},
        [&] {
            frmGye& a = w();
            ASSERT_TRUE(a.Loaded());
            // The inputs in their ranges, and shown parts adding up to the amount.
            const numeric::Decimal& A = a.GyeInput[1];
            ASSERT_TRUE(A.isZero() || (A >= numeric::Decimal(1) && A <= numeric::Decimal(1000000000)));
            ASSERT_TRUE(a.GyeInput[2].isZero() ||
                        (a.GyeInput[2] >= numeric::Decimal(2) && a.GyeInput[2] <= numeric::Decimal(24)));
            if (!a.lblAAA[0].Caption().empty()) {
                numeric::Decimal sum;
                for (size_t k = 1; k <= 24; ++k)
                    sum += a.GyePart[k];
                ASSERT_TRUE(sum == a.GyePart[0]);
                ASSERT_TRUE(a.GyePart[0] == A);
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Seeds, GyeRandomUser, testsupport::seeds(), testsupport::seedName);
