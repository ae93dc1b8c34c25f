// Random key sequences through the engine's key handlers: whatever the order of the keys,
// nothing may crash, the display always reads as a number and the levels and the key log
// stay within their arrays.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "calc_keys.h"

namespace {

// Digits weigh more, so that numbers of several digits and long exponents occur.
const char* const Keys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "1", "0", "5",
    ".", "+/-", "Del", "exp", "+", "-", "=", "X", "/", "nCr", "nPr", "x^y", "LogxY", "from", "to", "root",
    "(", "(", ")", ")", "CA", "CE", "Back",
};

TEST(Fuzz, RandomKeySequencesKeepTheCalculatorSound)
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<size_t> pick(0, std::size(Keys) - 1);
    std::uniform_int_distribution<int> length(1, 80);
    std::unique_ptr<calctest::Session> s;
    for (int sequence = 0; sequence < 3000; ++sequence) {
        // A fresh window now and then; in between CA starts each sequence.
        if (sequence % 200 == 0)
            s = std::make_unique<calctest::Session>();
        calc::KavoCalc& k = s->k();
        k.Cancel_Click();
        s->d.dialogs.messages.clear();
        std::string keys;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            const std::string key = Keys[pick(random)];
            keys += key + " ";
            calctest::press(k, {key});
            const std::string shown = k.Readout.Caption();
            ASSERT_TRUE(numeric::CDbl(shown).has_value()) << '"' << shown << "\" after " << keys;
            ASSERT_GE(k.ParenLevel, 0) << keys;
            ASSERT_LE(k.ParenLevel, calc::MaxParenLevel) << keys;
            ASSERT_GE(k.OrderCount, 0) << keys;
            ASSERT_LE(k.OrderCount, calc::LogSlots) << keys;
        }
    }
}

}  // namespace
