// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/messages.h"

#include "numeric/text.h"

namespace calc::text {

namespace {
const char* const MustBeIntegers = " Numbers must be Integers, and  n >= r >= 1.";
}  // namespace

std::string logHelp()
{
    return "  Log x Y = Logarithm to the base x of Y" + numeric::Space(40) + " a=Log x Y   >>>   Y=x^a " +
           numeric::Space(60) + "  x, Y must be > 0,  x<>1  ";
}

std::string combiHelp()
{
    return "  Combination :  nCr  =   n!  /  (n-r)!  /  r! " + numeric::Space(40) + MustBeIntegers;
}

std::string permuteHelp()
{
    return "  Permutation :  nPr  =   n!  /  (n-r)! " + numeric::Space(48) + MustBeIntegers;
}

}  // namespace calc::text
