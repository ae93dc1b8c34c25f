// What the calculus aids keep between their keys, beside the calculator's record.
#pragma once

#include <array>

#include "numeric/variant.h"

namespace calc {

struct AssistState {
    bool AssistBusy = false;
    // The histogram mode's quartic a4·x^4 + a3·x^3 + a2·x^2 + a1·x in elements 1 to 4; none
    // while element 1 is 0 or empty.
    std::array<numeric::Variant, 6> QuarticCoef;
    numeric::Variant VaskAmend;
};

}  // namespace calc
