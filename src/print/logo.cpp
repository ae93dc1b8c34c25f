// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "print/logo.h"

#include <cmath>
#include <string>

namespace print {

namespace {

constexpr ui::Color FillColor = 0x99E7FF;
constexpr ui::Color OutlineColor = 0x000000;
constexpr ui::Color EyeColor = 0x183060;
constexpr ui::Color SmileColor = 0x0000FF;

// The printer takes single-precision twips; the figure's arithmetic is done in double.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }

void line(ui::Printer& p, double x1, double y1, double x2, double y2, ui::Color color)
{
    p.Line(single(x1), single(y1), single(x2), single(y2), color);
}

void point(ui::Printer& p, double x, double y, ui::Color color) { p.PSet(single(x), single(y), color); }

void pen(ui::Printer& p, int width, int style)
{
    p.DrawWidth = width;
    p.DrawStyle = style;
}

struct Stroke {
    double a, b, y;
};
constexpr Stroke Smile[] = {
    {0.29, 0.32, 0.60}, {0.31, 0.33, 0.62}, {0.33, 0.38, 0.65}, {0.38, 0.43, 0.70}, {0.43, 0.57, 0.73},
    {0.57, 0.62, 0.70}, {0.62, 0.67, 0.65}, {0.67, 0.69, 0.62}, {0.68, 0.71, 0.60},
};

}  // namespace

void PubLogo(ui::Printer& printer, const numeric::Variant& LogoX, const numeric::Variant& LogoY)
{
    const double X0 = LogoX.number();
    const double Y0 = LogoY.number();
    const double R = LogoWidth;
    const double lowerEnd = R * 0.866;  // the loop's end, computed once
    const double upperEnd = R / 2;

    // Whole-twip rows for the lower sides; the default rounding mode is half to even.
    auto lowerY = [&](double k) { return std::nearbyint(Y0 + k + 0.134 * R); };
    auto lowerC = [&](double k) { return std::pow(R * R - k * k, 0.5); };
    auto upperH = [&](double k) { return R - std::pow(R * R - (R / 2 - k) * (R / 2 - k), 0.5); };

    pen(printer, 2, 2);
    for (double k = 0; k <= lowerEnd; k += 1) {
        const double y = lowerY(k);
        const double c = lowerC(k);
        if (c > R / 2 + 2)
            line(printer, X0 + R - c + 2, y, X0 + c - 2, y, FillColor);
    }
    for (double k = 0; k <= upperEnd; k += 1) {
        const double h = upperH(k);
        if (h > 2)
            line(printer, X0 + k + 5, Y0 + h, X0 + R - k - 5, Y0 + h, FillColor);
    }

    pen(printer, 2, 1);
    for (double k = 0; k <= lowerEnd; k += 1) {
        const double y = lowerY(k);
        const double c = lowerC(k);
        point(printer, X0 + c, y, OutlineColor);
        point(printer, X0 + R - c, y, OutlineColor);
    }
    for (double k = 0; k <= upperEnd; k += 1) {
        const double h = upperH(k);
        point(printer, X0 + k, Y0 + h, OutlineColor);
        point(printer, X0 + R - k, Y0 + h, OutlineColor);
    }

    pen(printer, 4, 2);
    line(printer, X0 + 0.4 * R, Y0 + 0.25 * R, X0 + 0.4 * R, Y0 + 0.48 * R, EyeColor);
    line(printer, X0 + 0.6 * R, Y0 + 0.25 * R, X0 + 0.6 * R, Y0 + 0.48 * R, EyeColor);

    pen(printer, 4, 2);
    for (const Stroke& s : Smile)
        line(printer, X0 + s.a * R, Y0 + s.y * R, X0 + s.b * R, Y0 + s.y * R, SmileColor);
}

void printProductName(ui::Printer& printer, int nameY)
{
    printer.CurrentX = 9000;
    printer.CurrentY = nameY;
    printer.ForeColor = ui::colors::Black;
    printer.setFontSize(8);
    printer.Print({std::string("Vantorel")});
}

}  // namespace print
