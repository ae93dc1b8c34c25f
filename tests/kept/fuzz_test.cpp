// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader against files changed at random: bytes flipped, dropped, repeated and cut, and
// numbers, brackets and quotes put in. Whatever it is given, it takes all or nothing, and the
// windows whose work it took open as ever.
#include <gtest/gtest.h>

#include <random>

#include "calc/calc_keys.h"
#include "kept_fixture.h"
#include "statistics/frmStatistics.h"
#include "sumchart/KavoSum.h"
#include "support/engine_access.h"
#include "support/seeds.h"
#include "support/uniform.h"

namespace {

using kepttest::ProgramRun;

std::string workFile()
{
    ProgramRun a;
    auto& k = a.window<calc::KavoCalc>(window::KavoCalc);
    calctest::press(k, calctest::keyList("7 M+1 CA 2 + 3 = CA"));
    calctest::press(k, calctest::keyList("Eqn Y=f(T) T x2 - 2 ="));
    auto& s = a.window<statistics::frmStatistics>(window::frmStatistics);
    for (int r = 1; r <= 3; ++r)
        a.d.type(s.txtBBB[static_cast<size_t>(r)], std::to_string(3 * r), &s.cmdCalc);
    auto& c = a.window<sumchart::KavoSum>(window::KavoSum);
    a.d.type(c.txtAAA[1], "12.5");
    a.d.click(c.cmdCalc);
    a.d.desktop.show(window::frmLoan);
    return a.kept();
}

const char* const Insertions[] = {"1e999", "-1e308", "[", "{", "\"", "]", "}", ",", "null", "true", "-0",
                                  "99999999999999999999999", "1.5", "\\u0000", "\xff", "{\"i\":", "\"s\"", "2147483648"};

std::string mutated(std::string f, std::mt19937& random)
{
    for (int n = testsupport::uniformInt(random, 1, 4); n > 0 && !f.empty(); --n) {
        const size_t at = testsupport::uniformInt<size_t>(random, 0, f.size() - 1);
        switch (testsupport::uniformInt<int>(random, 0, 5)) {
        case 0:
            f[at] = static_cast<char>(testsupport::uniformInt<int>(random, 0, 255));
            break;
        case 1:
            f.erase(at, testsupport::uniformInt<size_t>(random, 1, 40));
            break;
        case 2:
            f.insert(at, Insertions[testsupport::uniformInt<size_t>(random, 0, std::size(Insertions) - 1)]);
            break;
        case 3:
            f.insert(at, f.substr(at, testsupport::uniformInt<size_t>(random, 1, 200)));
            break;
        case 4:
            f.resize(at);
            break;
        default:
            // A digit changed: a value that stays a whole file but holds another number.
            for (size_t i = at; i < f.size(); ++i)
                if (f[i] >= '0' && f[i] <= '9') {
                    f[i] = static_cast<char>('0' + testsupport::uniformInt<int>(random, 0, 9));
                    break;
                }
            break;
        }
    }
    return f;
}

class ReaderFuzz : public testsupport::Seeded<> {};

TEST_P(ReaderFuzz, TakesAllOrNothingAndTheWindowsOpen)
{
    static const std::string good = workFile();
    std::mt19937 random(GetParam());
    int taken = 0;
    for (int i = 0; i < testsupport::actions(150); ++i) {
        const std::string file = mutated(good, random);
        ProgramRun b;
        auto& k = b.window<calc::KavoCalc>(window::KavoCalc);
        calctest::press(k, calctest::keyList("99 M+1 CA"));
        const std::string before = b.kept();
        if (app::restoreKept(b.d.desktop, file)) {
            ASSERT_TRUE(b.keepsAsBefore(before)) << "a refused file changed a window";
            continue;
        }
        ++taken;
        // Every window the file names opens on what it took, and takes a key.
        for (const app::KeptWindow& w : app::keptWindows()) {
            if (!b.d.desktop.existing(w.name))
                continue;
            b.d.desktop.show(w.name);
            ui::Form& f = *b.d.desktop.existing(w.name);
            ASSERT_TRUE(f.Loaded()) << w.name;
            b.d.keyPress(f, '1');
            b.d.closeBox(f);
            b.d.desktop.show(w.name);
        }
        calctest::press(k, calctest::keyList("CA 2 + 3 ="));
        EXPECT_EQ(k.Readout.Caption(), "5");
    }
    // Most changes to digits leave a whole file: some are taken.
    EXPECT_GT(taken, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReaderFuzz, testsupport::seeds(), testsupport::seedName);

}  // namespace
