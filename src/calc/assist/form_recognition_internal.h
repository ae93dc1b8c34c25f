// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recognition's candidates and steps, shared by its run (form_recognition.cpp) and its fits.
#pragma once

#include <array>
#include <optional>

#include "calc/assist/form_recognition.h"

namespace calc::recognition {

inline constexpr int Forms = 35;
inline constexpr int Samples = 18;

struct Candidate {
    bool alive = true;
    bool fitted = false;
    double c1 = 0, c2 = 0, c3 = 0;
    std::optional<double> s;
};

class Recognition {
public:
    explicit Recognition(const RecognitionInput& in) : in_(in) {}

    RecognisedForm run();

private:
    // A function's value; one it refuses counts as 0, as an empty value does in arithmetic.
    double g(CalcFn fn, double v) const { return in_.fn(fn, v).value_or(0); }
    std::optional<double> has(CalcFn fn, double v) const { return in_.fn(fn, v); }
    void drop(int k) { c_[k].alive = false; }
    bool alive(int k) const { return c_[k].alive; }

    bool rowActive(int row) const { return in_.domain && (*in_.domain)(row, domain::col::Flag) >= 1; }
    double cell(int row, int column) const { return (*in_.domain)(row, column); }

    void fixedPoints();

    // The fits at the fourth sample (form_recognition_fits.cpp).
    void slopeFit(int k, CalcFn inverse, double shift);
    void set(int k, double c1);
    void set(int k, double c1, double c2, double c3);
    void fitAll();
    void fitHyperbola(double x3, double y1, double y2, double y3, double y4);
    void fitCubic(double x2, double x3, double x4, double y2, double y3, double y4);
    void fitExponential(double x1, double x3, double y1, double y3);
    bool sided(int k);
    void fitLogBase();
    void fitLogScaled();
    void fitLogProduct();
    void fitRoot();
    void fitCubeRoot();

    // The tests at the later samples and the choice.
    void testAll(double x, double y);
    static double tolerance(int k);
    bool passes(int k, double x, double y) const;
    double residual(int k, const Candidate& f, double x, double y) const;
    static int freeCoefficients(int k);
    double polynomialMiss(int n) const;
    bool significant(int k) const;
    bool widthCarried() const;
    bool reproduces(int k, const Candidate& c) const;
    static double round15(double v);
    Candidate given(int k) const;
    bool trusted(int k, const Candidate& c) const;
    void choose(RecognisedForm& out);

    const RecognitionInput& in_;
    std::array<Candidate, Forms + 1> c_{};
    double c0_ = 0, m_ = 0, h_ = 0;
    std::optional<double> s_;
    std::optional<double> fMinus100_, fPlus100_, fMinusBig_, fPlusBig_;
    std::array<double, Samples + 1> x_{}, y_{};
};

}  // namespace calc::recognition
