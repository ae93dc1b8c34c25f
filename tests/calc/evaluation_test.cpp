// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random formulas typed with the keys: "=" after a new T shows the value that the silent
// evaluation returns, to the last bit, and fails where it fails; both against the formula
// computed here in extended precision.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "calc_keys.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using calctest::Session;

// A formula as its keys and as a value computed here. `fails` says the calculator must refuse
// it at that T; `unsure` that it lies too near a limit (the range, a pole, an edge of a domain)
// for the value here to decide anything.
struct Value {
    long double v = 0;
    bool fails = false;
    bool unsure = false;
    long double largest = 0;  // the largest magnitude met on the way: what rounding errs by
};

struct Formula {
    std::string keys;
    std::function<Value(long double t)> at;
    // A formula that ends with a function key: that key, and the formula it was pressed on.
    int lastFunction = -1;
    std::shared_ptr<const Formula> before = nullptr;
};

Value unsureValue()
{
    Value r;
    r.unsure = true;
    return r;
}

// A value out of the double's range fails; one near its edge decides nothing.
Value checked(Value r)
{
    if (r.fails || r.unsure)
        return r;
    const long double a = std::fabs(r.v);
    if (!std::isfinite(r.v) || a > 1e310L) {
        r.fails = true;
    } else if (a > 1e290L || (a != 0 && a < 1e-280L)) {
        r.unsure = true;
    }
    r.largest = std::max(r.largest, a);
    return r;
}

class RandomFormulas {
public:
    explicit RandomFormulas(unsigned seed) : random_(seed) {}

    Formula any(int depth)
    {
        const int choice = pick(depth > 0 ? 10 : 4);
        if (choice == 0)
            return {"T", [](long double t) { return checked({t}); }};
        if (choice < 3)
            return constant();
        if (choice < 7)
            return binary(depth - 1);
        return function(depth - 1);
    }

private:
    int pick(int n) { return testsupport::uniformInt(random_, 0, n - 1); }

    Formula constant()
    {
        // Whole numbers and quarters, typed as the user types them.
        const int quarters = pick(40);
        const long double v = quarters / 4.0L;
        std::string keys = std::to_string(quarters / 4);
        if (quarters % 4 != 0)
            keys += quarters % 4 == 2 ? ".5" : quarters % 4 == 1 ? ".25" : ".75";
        return {keys, [v](long double) { return checked({v}); }};
    }

    Formula binary(int depth)
    {
        static const char* const ops[] = {"+", "-", "X", "/"};
        const int op = pick(4);
        Formula a = any(depth), b = any(depth);
        auto fa = a.at, fb = b.at;
        return {"( " + a.keys + " " + ops[op] + " " + b.keys + " )", [=](long double t) {
                    const Value x = fa(t), y = fb(t);
                    if (x.fails || y.fails)
                        return Value{0, true};
                    if (x.unsure || y.unsure)
                        return unsureValue();
                    Value r;
                    r.largest = std::max(x.largest, y.largest);
                    switch (op) {
                    case 0: r.v = x.v + y.v; break;
                    case 1: r.v = x.v - y.v; break;
                    case 2: r.v = x.v * y.v; break;
                    default:
                        // Exactly 0 only where every step was exact here and there.
                        if (y.v == 0 && y.largest < 1e6L)
                            return Value{0, true};
                        if (std::fabs(y.v) < 1e-6L * std::max(1.0L, y.largest))
                            return unsureValue();
                        r.v = x.v / y.v;
                        r.largest = std::max(r.largest * std::max(1.0L, 1 / std::fabs(y.v)), std::fabs(r.v));
                    }
                    return checked(r);
                }};
    }

    Formula function(int depth)
    {
        static const char* const names[] = {"sin", "cos", "x2", "sqrt", "ln", "e^x", "1/x"};
        // The key that each key takes back by Back when it follows it at once.
        static const int takesBack[] = {-1, -1, 3, -1, 5, 4, 6};
        const int fn = pick(7);
        Formula a = any(depth);
        if (a.before && takesBack[fn] == a.lastFunction) {
            Formula undone = *a.before;
            undone.keys = a.keys + " " + names[fn];
            return undone;
        }
        auto fa = a.at;
        return {a.keys + " " + names[fn], [=](long double t) {
                    const Value x = fa(t);
                    if (x.fails)
                        return x;
                    if (x.unsure)
                        return unsureValue();
                    const long double v = x.v;
                    const long double near = 1e-6L * std::max(1.0L, x.largest);
                    Value r;
                    r.largest = x.largest;
                    switch (fn) {
                    case 0:
                    case 1:
                        // The argument's own error grows with its size.
                        if (std::fabs(v) > 1e4L)
                            return unsureValue();
                        r.v = fn == 0 ? std::sin(v) : std::cos(v);
                        r.largest = std::max(1.0L, x.largest);
                        break;
                    case 2: r.v = v * v; r.largest = std::max(r.largest * r.largest, r.v); break;
                    case 3:
                        if (v < -near)
                            return Value{0, true};
                        if (v < near)
                            return unsureValue();
                        r.v = std::sqrt(v);
                        break;
                    case 4:
                        if (v == 0 && x.largest < 1e6L)
                            return Value{0, true};
                        if (v < -near)
                            return Value{0, true};
                        if (v < near)
                            return unsureValue();
                        r.v = std::log(v);
                        r.largest = std::max(1.0L, x.largest / v);
                        break;
                    case 5:
                        if (v > 800)
                            return Value{0, true};
                        if (v > 690 || v < -600)
                            return unsureValue();
                        r.v = std::exp(v);
                        r.largest = std::max(r.v, std::fabs(r.v * x.largest));
                        break;
                    default:
                        if (v == 0 && x.largest < 1e6L)
                            return Value{0, true};
                        if (std::fabs(v) < near)
                            return unsureValue();
                        r.v = 1 / v;
                        r.largest = std::max(std::fabs(r.v), x.largest / (v * v));
                    }
                    return checked(r);
                },
                fn, std::make_shared<const Formula>(a)};
    }

    std::mt19937 random_;
};

// T as its keys: the digits and their sign, then exp, the exponent and its sign.
std::string typedT(double t)
{
    const std::string text = numeric::CStr(std::abs(t));
    const size_t e = text.find('E');
    std::string keys = text.substr(0, e) + (t < 0 ? " +/-" : "");
    if (e != std::string::npos)
        keys += " exp " + std::to_string(std::abs(std::stoi(text.substr(e + 1)))) + (text[e + 1] == '-' ? " +/-" : "");
    return keys;
}

using Seeded = testsupport::Seeded<>;

TEST_P(Seeded, EqualsAtANewTShowsWhatTheSilentEvaluationGives)
{
    RandomFormulas formulas(GetParam());
    std::mt19937 random(GetParam() + 1);
    const double values[] = {0, 1, -1, 0.5, -2.5, 3, 7.25, 1e-200, 1e150, -1e150, 1e300};
    int compared = 0, refused = 0;
    for (int i = 0; i < testsupport::actions(40); ++i) {
        const Formula f = formulas.any(3);
        Session s;
        s.press("Rad Eqn Y=f(T)");
        // A formula whose keys are refused while typed (at T = 0) is no formula here.
        for (const std::string& key : calctest::keyList(f.keys + " ="))
            if (s.messages().empty())
                s.press(std::vector<std::string>{key});
        if (!s.messages().empty() || !s.k().engine.rowHoldsFormula(1))
            continue;
        for (int j = 0; j < 6; ++j) {
            const double t = j < 2 ? testsupport::uniformInt(random, -40, 40) / 8.0
                                   : values[testsupport::uniformInt<size_t>(random, 0, std::size(values) - 1)];
            const size_t before = s.messages().size();
            s.press("T= " + typedT(t) + " =");
            const bool said = s.messages().size() > before;
            const std::optional<double> silent = s.k().evaluate(1, t);
            const std::string context = f.keys + " at T = " + numeric::CStr(t);
            const Value here = f.at(t);
            if (!silent) {
                EXPECT_TRUE(said) << context << ": the silent evaluation failed, and = said nothing";
                EXPECT_FALSE(!here.unsure && !here.fails) << context << ": should be " << static_cast<double>(here.v);
                ++refused;
                continue;
            }
            EXPECT_FALSE(said) << context << ": = said " << s.messages().back();
            const std::string shown = s.k().engine.state().EntryTable[1][calc::column::EndDisplay].toString();
            const std::optional<double> shownValue = numeric::CDbl(calctest::ungrouped(shown));
            ASSERT_TRUE(shownValue) << context << ": shown " << shown;
            EXPECT_EQ(std::bit_cast<uint64_t>(*shownValue), std::bit_cast<uint64_t>(*silent))
                << context << ": shown " << shown << ", silently " << numeric::CStr(*silent, 17);
            EXPECT_FALSE(here.fails) << context << ": gave " << *silent;
            if (!here.fails && !here.unsure) {
                // Each step rounds to 15 digits of the largest value met.
                const long double tolerance = 1e-11L * std::max(1.0L, here.largest);
                EXPECT_NEAR(*silent, static_cast<double>(here.v), static_cast<double>(tolerance)) << context;
            }
            ++compared;
        }
    }
    // The formulas reach both ends: values and refusals.
    EXPECT_GT(compared, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Evaluation, Seeded, testsupport::seeds(), testsupport::seedName);

}  // namespace
