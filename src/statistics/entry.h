// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test a typed cell or limit shares: a number of at most six decimals, eight characters
// and below a million.
#pragma once

#include <string>

namespace statistics {

struct Entry {
    enum Verdict { Number, NotNumeric, TooManyDecimals, TooLong } verdict;
    double value = 0;
};

Entry checkEntry(const std::string& text);

// A run of 1 to 23 blanks and nothing else counts as an empty entry.
bool blanksOnly(const std::string& text);

}  // namespace statistics
