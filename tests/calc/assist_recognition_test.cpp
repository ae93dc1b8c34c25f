// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition of a standard form in a formula typed with the keys, from its values on
// the interval of memories 1 and 2.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/assist/form_recognition.h"
#include "calc_keys.h"
#include "support/engine_access.h"

namespace {

using calctest::Session;

std::string typed(double v)
{
    std::string s = numeric::CStr(std::abs(v));
    return v < 0 ? s + " +/-" : s;
}

struct FormRow {
    const char* keys;  // before Eqn (the angle unit), then the formula typed in the panel
    const char* formula;
    double m1, m2;
    int form;
    // Expected coefficients where the form has them: Coef0 to Coef3.
    std::optional<double> c0 = std::nullopt, c1 = std::nullopt, c2 = std::nullopt, c3 = std::nullopt;
};

std::ostream& operator<<(std::ostream& os, const FormRow& r)
{
    return os << r.keys << " " << r.formula << " on " << r.m1 << ", " << r.m2;
}

class Recognition : public ::testing::TestWithParam<FormRow> {};

TEST_P(Recognition, FindsTheFormAndItsCoefficients)
{
    const FormRow& row = GetParam();
    Session s;
    auto& k = s.k();
    s.press(typed(row.m1) + " M+1 CA " + typed(row.m2) + " M+2 CA 9 M+4 CA " + row.keys);
    s.press(std::string("Eqn T= 0.5 = Y=f(T) ") + row.formula + " =");
    const bool degrees = k.engine.state().DegreeMode;
    k.setUpAid();
    ASSERT_TRUE(k.aids.AssistReady) << row;
    k.aids.FormCode = calc::NoForm;
    k.findStandardForm();
    EXPECT_EQ(k.aids.FormCode, row.form) << row;
    EXPECT_EQ(s.messages(), std::vector<std::string>{}) << row;
    EXPECT_DOUBLE_EQ(k.aids.AssistStep.number(), (row.m2 - row.m1) / 17) << row;
    // The samples carry the display's 15 digits; a fit divides by a determinant of about 1E-4.
    auto expectCoef = [&](const char* name, const numeric::Variant& got, const std::optional<double>& want) {
        if (want) {
            EXPECT_NEAR(got.number(), *want, 1e-10 * std::max(1.0, std::abs(*want))) << name << " of " << row;
        }
    };
    expectCoef("Coef0", k.aids.Coef0, row.c0);
    expectCoef("Coef1", k.aids.Coef1, row.c1);
    expectCoef("Coef2", k.aids.Coef2, row.c2);
    expectCoef("Coef3", k.aids.Coef3, row.c3);
    // The recognition works on the formula on show and leaves the user's things as they were.
    EXPECT_EQ(k.engine.state().EntryIndex, 1);
    EXPECT_EQ(k.engine.state().DegreeMode, degrees);
    EXPECT_EQ(k.engine.state().Memories[4], 9);
    EXPECT_EQ(k.engine.state().Memories[1], row.m1);
    EXPECT_EQ(k.engine.state().Memories[2], row.m2);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Recognition,
    ::testing::Values(
        FormRow{"", "3 X T + 2", 1, 4, 1, 2, 3},
        // The samples run downwards from memory 1.
        FormRow{"", "3 X T + 2", 4, 1, 1, 2, 3},
        // The cubic's fit gives no cube, so the quadratic takes it.
        FormRow{"", "T x2", 1, 2, 3, 0, 1, 0, 0},
        FormRow{"", "T x3 + T", 1, 2, 4, 0, 1, 0, 1},
        FormRow{"Rad", "T sin", 0.1, 1, 13, 0, 1},
        // The constant comes from f(-100), the smaller in magnitude; chosen after every other.
        FormRow{"", "( 0.5 X T ) e^x X 2 + 1", 1, 2, 5, 3, 0.5, 2, 1},
        FormRow{"", "T Hyp Arc sec", 0.2, 0.9, 33},
        FormRow{"Rad", "T Arc sin", 0.1, 0.9, 19, 0, 1},
        // In degrees the inverse sine's forms are no candidates.
        FormRow{"", "T Arc sin", 0.1, 0.9, calc::NoForm},
        // √(T²) is T only where T is not negative.
        FormRow{"", "T x2 sqrt", 1, 2, 1, 0, 1},
        FormRow{"", "T x2 sqrt", -1, 1, calc::NoForm},
        // No form: a constant, and a product of two forms.
        FormRow{"", "T X 0 + 5", 1, 2, calc::NoForm},
        FormRow{"", "T e^x X T", 0.5, 1.5, calc::NoForm}));

TEST(RecognitionFailure, ASampleThatFailsEndsTheRecognitionWithMemoryThreeCleared)
{
    Session s;
    auto& k = s.k();
    // The 17th of the 18 samples of [0, 2.125] is T = 2, a pole the domain analysis does not see.
    s.press("0 M+1 CA 2.125 M+2 CA 7 M+3 CA Eqn Y=f(T) 1 / ( T x2 - 4 ) =");
    k.setUpAid();
    ASSERT_TRUE(k.aids.AssistReady);
    k.aids.FormCode = calc::NoForm;
    k.findStandardForm();
    EXPECT_EQ(s.messages(), std::vector<std::string>{" Not Working...!!!  "});
    EXPECT_EQ(k.aids.FormCode, calc::NoForm);
    EXPECT_EQ(k.engine.state().Memories[3], 0);
    EXPECT_FALSE(k.aids.AssistBusy);
    EXPECT_EQ(k.engine.state().EqnState, calc::eqn::Complete);
}

// The recognition on plain functions, with the standard library's in place of the calculator's.
std::optional<double> stdFunction(calc::CalcFn fn, double v)
{
    switch (fn) {
    case calc::CalcFn::Sin: return std::sin(v);
    case calc::CalcFn::Cos: return std::cos(v);
    case calc::CalcFn::Tan: return std::tan(v);
    case calc::CalcFn::Asin: return std::abs(v) <= 1 ? std::optional(std::asin(v)) : std::nullopt;
    case calc::CalcFn::Acos: return std::abs(v) <= 1 ? std::optional(std::acos(v)) : std::nullopt;
    case calc::CalcFn::Atan: return std::atan(v);
    case calc::CalcFn::CubeRoot: return std::cbrt(v);
    default: return std::nullopt;
    }
}

calc::RecognitionInput plainInput(std::function<std::optional<double>(double)> f, const calc::domain::Table& table)
{
    calc::RecognitionInput in;
    in.f = std::move(f);
    in.fn = stdFunction;
    in.m1 = 0.1;
    in.m2 = 1;
    in.domain = &table;
    return in;
}

TEST(RecognitionOnFunctions, FindsTheFormOfAPlainFunctionOrTheSampleThatFails)
{
    const calc::domain::Table table;
    calc::RecognisedForm r = calc::recogniseForm(plainInput([](double t) { return std::cos(2 * t); }, table));
    EXPECT_FALSE(r.sampleFailed);
    EXPECT_EQ(r.form, 12);
    EXPECT_NEAR(r.c1.value_or(0), 2, 1e-12);
    EXPECT_DOUBLE_EQ(r.step, 0.9 / 17);

    // Every sample but the 10th: 0.1 + 9 · 0.9/17.
    r = calc::recogniseForm(plainInput(
        [](double t) -> std::optional<double> {
            if (std::abs(t - (0.1 + 9 * 0.9 / 17)) < 1e-12)
                return std::nullopt;
            return t;
        },
        table));
    EXPECT_TRUE(r.sampleFailed);
    EXPECT_EQ(r.form, calc::NoForm);
}

TEST(RecognitionOnFunctions, AFitThatGivesNoNumberNeverChoosesItsForm)
{
    const calc::domain::Table table;
    calc::RecognitionInput in = plainInput([](double t) { return std::cos(t); }, table);
    // An inverse cosine that overflows the fit of cos(c1·x): c1 is infinite, cos(c1·x) no number.
    const double y1 = std::cos(0.1);
    in.fn = [y1](calc::CalcFn fn, double v) -> std::optional<double> {
        if (fn == calc::CalcFn::Acos)
            return v == y1 ? -1e308 : 1e308;
        return stdFunction(fn, v);
    };
    const calc::RecognisedForm r = calc::recogniseForm(in);
    EXPECT_FALSE(r.sampleFailed);
    EXPECT_NE(r.form, 12);
    EXPECT_TRUE(!r.c1 || std::isfinite(*r.c1));
}

TEST(Cramer, IsTheDeterminantAndZeroBelowTheTolerance)
{
    EXPECT_EQ(calc::Cramer(1, 0, 0, 0, 1, 0, 0, 0, 1), 1);
    EXPECT_EQ(calc::Cramer(2, 0, 0, 0, 3, 0, 0, 0, 4), 24);
    // Rows (1, 2, 3), (4, 5, 6), (7, 8, 10): 1(50 - 48) - 2(40 - 42) + 3(32 - 35) = -3.
    EXPECT_EQ(calc::Cramer(1, 2, 3, 4, 5, 6, 7, 8, 10), -3);
    EXPECT_EQ(calc::Cramer(1, 2, 3, 2, 4, 6, 7, 8, 9), 0);  // singular
    EXPECT_EQ(calc::Cramer(1e-5, 0, 0, 0, 1e-5, 0, 0, 0, 1e-4), 0);  // 1E-14
    EXPECT_DOUBLE_EQ(calc::Cramer(1e-5, 0, 0, 0, 1e-5, 0, 0, 0, 1e-2), 1e-12);
}

}  // namespace
