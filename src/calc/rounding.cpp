// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/rounding.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "numeric/functions.h"
#include "numeric/text.h"

namespace calc {

std::optional<double> noiseCut(double x, int run)
{
    const std::string text = numeric::Str(x);
    const int len = static_cast<int>(text.size());
    if (len <= 13)
        return std::nullopt;
    int exponent = 0;
    for (int i = len; i >= len - 6; --i) {
        if (text[static_cast<size_t>(i - 1)] == 'E') {
            const double e = numeric::Val(std::string_view(text).substr(static_cast<size_t>(i))).value_or(0);
            exponent = static_cast<int>(std::clamp(e, -400.0, 400.0));
            break;
        }
    }
    const std::string nines(static_cast<size_t>(run), '9');
    const std::string zeros(static_cast<size_t>(run), '0');
    const size_t point = text.find('.');
    if (point == std::string::npos || static_cast<int>(point) + 1 > len - 7)
        return std::nullopt;
    // Positions count from 1, as the text's characters do.
    for (int j = static_cast<int>(point) + 2; j <= len - 7; ++j) {
        const std::string_view digits = std::string_view(text).substr(static_cast<size_t>(j - 1), static_cast<size_t>(run));
        if (digits == nines || digits == zeros) {
            const double scale = std::pow(10.0, exponent);
            const double places = std::pow(10.0, j + 1);
            const double mantissa = x / scale;
            if (!std::isfinite(mantissa))  // the smallest numbers: their power of ten is 0
                return std::nullopt;
            const double cut = numeric::Round(mantissa * places) * scale / places;
            if (std::isfinite(cut))
                return cut;
            // Near the top of the range the scaled digits overflow before they are divided back.
            const double high = numeric::Round(mantissa * places) / places * scale;
            return std::isfinite(high) ? std::optional<double>(high) : std::nullopt;
        }
    }
    return std::nullopt;
}

double RoundX(int16_t digits, double& x)
{
    if (const std::optional<double> cut = noiseCut(x, 4))
        x = *cut;
    return roundDigits(digits, x);
}

double roundDigits(int digits, double x)
{
    const int d = std::clamp<int>(digits, 1, 15);
    const double a = std::abs(x);
    if (a < 1e-12)
        return 0;
    if (a < 1) {
        for (int i = 1; i <= 308; ++i) {
            if (a * std::pow(10.0, i) > 1) {
                const double scale = std::pow(10.0, i + d - 1);
                return numeric::Round(x * scale) / scale;
            }
        }
        return x;
    }
    for (int i = 1; i <= 307; ++i) {
        if (a / std::pow(10.0, i) < 1) {
            const double scale = std::pow(10.0, i - d);
            return numeric::Round(x / scale) * scale;
        }
    }
    // No digit count fits from 10^307 on.
    return x;
}

}  // namespace calc
