// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculus aids keep between their keys, beside the calculator's record.
#pragma once

#include <array>
#include <cstdint>

#include "numeric/variant.h"

namespace calc {

// FormCode before the recognition, and while no standard form is recognised.
constexpr int16_t NoForm = 55;

struct AssistState {
    bool AssistBusy = false;  // while a calculus aid or the histogram mode runs
    // The histogram mode's quartic a4·x^4 + a3·x^3 + a2·x^2 + a1·x in elements 1 to 4; none
    // while element 1 is 0 or empty. Element 0 is 2 while its graph is offered; curve 41's
    // code replays it.
    std::array<numeric::Variant, 6> QuarticCoef;
    numeric::Variant VaskAmend;  // the histogram mode's amendment of the mode, in intervals

    // The interval of the interval aids, AssistFrom below AssistTo, and f at its ends.
    numeric::Variant AssistFrom, AssistTo, YFrom, YTo;
    numeric::Variant AssistStep;
    // The recognised standard form and its coefficients.
    int16_t FormCode = 0;
    numeric::Variant Coef0, Coef1, Coef2, Coef3;
    std::array<numeric::Variant, 45> FitParam;
    int16_t FitParamInt = 0;
    // The largest and the smallest f found so far, and where.
    numeric::Variant MaxX, MaxY, MinX, MinY;
    bool AssistReady = false;
};

}  // namespace calc
