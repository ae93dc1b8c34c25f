// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The second display line: the decimal part as a fraction or in binary, the value in octal
// or hexadecimal. These keys change neither the value nor the calculation.
#include <cmath>

#include "calc/engine/key_engine.h"
#include "calc/messages.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const OctalTooBig = " Too Big Number. (octal) ";
constexpr int DenominatorsSearched = 200;
constexpr int BinaryDigits = 15;

// The best fraction num / den for 0 < g < 1: the smallest error against g, the smallest
// denominator among equals, searched from near 1/g on.
std::string fractionText(double g)
{
    const double R = 1 / g;
    double den0 = std::max(1.0, numeric::Int(R + 0.000001));
    double num = 1, den = den0, error = std::abs(R - den0);
    if (g > 0.5) {
        den0 = den = 1;
        error = 0.5;
    }
    for (double d = den0; d < den0 + DenominatorsSearched; ++d) {
        const double low = std::max(1.0, numeric::Int(d * g));
        for (double n = low; n <= low + 2; ++n) {
            if (std::abs(g - n / d) < error) {
                num = n;
                den = d;
                error = std::abs(g - n / d);
            }
        }
    }
    const std::string text = numeric::Str(num) + " /" + numeric::Str(den) + " ";
    return error > 1e-15 ? " about " + text : text;
}

// The first binary digits of 0 <= f < 1, written as decimal digits after "0.".
std::string binaryText(double f)
{
    double b = 0;
    bool exact = false;
    for (int i = 1; i <= BinaryDigits && !exact; ++i) {
        const double digit = numeric::Int(2 * f);
        b += digit / std::pow(10.0, i);
        f = 2 * f - digit;
        exact = f == 0;
    }
    return " Bin: " + numeric::Format(b, "0.0###################") + (exact ? " " : " . . . ");
}

}  // namespace

// The line is as wide as its text, so the text shows whole.
void KeyEngine::showView(const std::string& caption)
{
    face.lblRead2.setCaption(caption);
    face.lblRead2.fitWidthToCaption();
}

void KeyEngine::cmdFract_Click()
{
    face.lblRead2.setCaption("");
    const double x = ReadoutValue();
    const double a = std::abs(x);
    double f = a - numeric::Int(a);
    f = numeric::Round(f * 1e14) / 1e14;
    if (x == 0) {
        Cancel_Click();
    } else {
        face.frameSlide.setVisible(false);
        if (f > 0 && f < 1) {
            // The decimal part cut to the places it has.
            int d = 0;
            while (d <= 30 && f * std::pow(10.0, d) != numeric::Int(f * std::pow(10.0, d)))
                ++d;
            const double scale = std::pow(10.0, d > 30 ? 0 : d);
            const double g = numeric::Int(f * scale) / scale;
            if (FractShown == 0 && g > 0) {
                showView(fractionText(g));
                face.lblRead2.setVisible(true);
            } else if (FractShown != 0) {
                showView(binaryText(f));
            }
        }
    }
    FractShown = static_cast<int16_t>(FractShown == 0 ? -1 : 0);
}

void KeyEngine::cmdOctal_Click()
{
    const double x = ReadoutValue();
    // A large negative value is as far beyond the views as a large positive one.
    const auto octal = numeric::Oct(x);
    const auto hex = numeric::Hex(x);
    if (std::abs(x) > std::pow(8.0, 10) || !octal || !hex) {
        tell(OctalTooBig, true);
        return;
    }
    if (!face.lblRead2.Visible())
        OctalShown = false;
    face.lblRead2.setVisible(true);
    showView(OctalShown ? " Hex:  " + *hex + " " : " Oct:  " + *octal + " ");
    OctalShown = !OctalShown;
    face.frameSlide.setVisible(false);
}

void KeyEngine::lblRead2_Click() { face.lblRead2.setVisible(false); }

}  // namespace calc
