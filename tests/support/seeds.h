// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The seeds every random test runs over, so that none passes only on the seed it was written
// with. CI runs the fixed list; VANTOREL_TEST_SEEDS asks for more: a count ("20": the list,
// then further seeds) or the seeds themselves, separated by commas ("7,99"; one seed: "99,").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

std::vector<unsigned> testSeeds();

// The number of actions (or sequences) a random test runs: `ciCount`, the count CI runs, times
// VANTOREL_TEST_ACTIONS.
int actions(int ciCount);

// A test over the seeds: TEST_P on Seeded<Fixture>, the seed from GetParam().
template <class Fixture = ::testing::Test>
class Seeded : public Fixture, public ::testing::WithParamInterface<unsigned> {};

// The seed in the test's name ("seed_1214"), so that a failure names the seed that found it.
inline std::string seedName(const ::testing::TestParamInfo<unsigned>& info)
{
    return "seed_" + std::to_string(info.param);
}

inline auto seeds() { return ::testing::ValuesIn(testSeeds()); }

}  // namespace testsupport
