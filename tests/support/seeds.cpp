// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/seeds.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

// Arbitrary, fixed: a failure found on one of them fails the same way on every run.
constexpr unsigned FixedSeeds[] = {20261214, 1214, 7, 21, 2513};

[[noreturn]] void refuse(const std::string& value)
{
    std::fprintf(stderr, "VANTOREL_TEST_SEEDS=\"%s\": give a count (20) or seeds separated by commas (7,99 or 99,)\n",
                 value.c_str());
    std::exit(2);
}

// A whole number of digits only, as a seed or a count.
unsigned number(const std::string& text, const std::string& value)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        refuse(value);
    return static_cast<unsigned>(std::stoul(text));
}

[[noreturn]] void refuseActions(const std::string& value)
{
    std::fprintf(stderr, "VANTOREL_TEST_ACTIONS=\"%s\": give a whole multiplier of at least 1 (10)\n", value.c_str());
    std::exit(2);
}

// Read once: every random test of a run scales by the same figure.
long long actionsMultiplier()
{
    static const long long multiplier = [] {
        const char* env = std::getenv("VANTOREL_TEST_ACTIONS");
        if (env == nullptr || *env == '\0')
            return 1LL;
        std::string value = env;
        std::erase(value, ' ');
        if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
            refuseActions(env);
        const long long m = std::stoll(value);
        if (m == 0)
            refuseActions(env);
        return m;
    }();
    return multiplier;
}

}  // namespace

int actions(int ciCount)
{
    return static_cast<int>(std::min<long long>(static_cast<long long>(ciCount) * actionsMultiplier(), INT_MAX));
}

std::vector<unsigned> testSeeds()
{
    std::vector<unsigned> seeds(std::begin(FixedSeeds), std::end(FixedSeeds));
    const char* env = std::getenv("VANTOREL_TEST_SEEDS");
    if (env == nullptr || *env == '\0')
        return seeds;
    std::string value = env;
    std::erase(value, ' ');
    if (value.find(',') != std::string::npos) {
        seeds.clear();
        size_t from = 0;
        while (from < value.size()) {
            const size_t comma = std::min(value.find(',', from), value.size());
            const unsigned seed = number(value.substr(from, comma - from), env);
            if (std::find(seeds.begin(), seeds.end(), seed) == seeds.end())
                seeds.push_back(seed);
            from = comma + 1;
        }
        return seeds;
    }
    const unsigned count = number(value, env);
    if (count == 0)
        refuse(env);
    seeds.resize(std::min<size_t>(seeds.size(), count));
    for (unsigned next = 1; seeds.size() < count; ++next)
        if (std::find(seeds.begin(), seeds.end(), next) == seeds.end())
            seeds.push_back(next);
    return seeds;
}

}  // namespace testsupport
