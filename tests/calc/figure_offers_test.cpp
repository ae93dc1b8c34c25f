// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the calculator gives out: the saved calculations and the saved formulas copied and
// saved as tables from the review bar, and the graph page copied and saved as a picture. The
// figures are read back with parsers of this file and held against the review on screen, the
// printout and arithmetic done here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "calc_keys.h"
#include "support/kept_fields.h"
#include "support/table_text.h"
#include "support/engine_access.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/uniform.h"
#include "ui/figures.h"

using calctest::Session;
using calctest::typeFormula;
namespace column = calc::column;
using testsupport::Cells;
using testsupport::parseCsv;
using testsupport::parseTsv;
using testsupport::readFile;

namespace {

// A file of the test's own in the temporary folder, gone when the test ends.
struct TempFile {
    explicit TempFile(const std::string& name)
        : path(std::filesystem::path(testing::TempDir()) /
               (name + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".csv"))
    {
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

// A number as the window shows it, without its grouping.
double shownValue(std::string shown)
{
    std::erase(shown, ',');
    size_t used = 0;
    const double v = std::stod(shown, &used);
    EXPECT_EQ(used, shown.size()) << shown;
    return v;
}

// The computed figure rounds to the one shown: rounded to the shown number's significant
// digits, it is that number.
void expectRoundsTo(const std::string& computed, const std::string& shown)
{
    std::string digits = shown.substr(0, shown.find_first_of("Ee"));
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    const int significant = std::max<int>(1, static_cast<int>(digits.size()));
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.*e", significant - 1, std::stod(computed));
    EXPECT_EQ(std::stod(rounded), shownValue(shown)) << computed << " shown as " << shown;
}

// Copies the table through the menu the review bar gives from the keyboard (Shift+F10), and
// through Ctrl+C; both give the same text.
std::string copyFromReviewBar(Session& s)
{
    s.d.focus(s.k().ScrForm);
    EXPECT_TRUE(s.k().ScrForm.hasFocus());
    s.d.clipboard.text.clear();
    s.d.shownNow.menuChoices.push_back("Copy table");
    s.d.keyDown(s.k(), ui::keys::F10, ui::keys::ShiftMask);
    EXPECT_EQ(s.d.shownNow.menus.back(), (std::vector<std::string>{"Copy table", "Save table as CSV\u2026"}));
    const std::string copied = s.d.clipboard.text;
    s.d.clipboard.text.clear();
    s.d.keyDown(s.k(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(s.d.clipboard.text, copied);
    return copied;
}

// Saves the review bar's table by its right-button menu and reads the file back.
Cells saveFromReviewBar(Session& s, const std::string& suggested)
{
    const TempFile file(suggested);
    s.d.files.answers.push_back(file.path.string());
    EXPECT_TRUE(s.d.menu(s.k().ScrForm, "Save table as CSV\u2026"));
    EXPECT_EQ(s.d.files.requests.back().suggestedName, suggested + " " + testsupport::today() + ".csv");
    EXPECT_TRUE(s.d.messages().empty());
    return parseCsv(readFile(file.path));
}

void print(Session& s)
{
    s.d.dialogs.answers.push_back(ui::MsgResult::Yes);
    s.press("Print");
}

// The printout's texts, in order.
std::vector<std::string> printedTexts(Session& s)
{
    std::vector<std::string> out;
    EXPECT_FALSE(s.d.printDevice.documents.empty());
    for (const ui::Document& document : s.d.printDevice.documents)
        for (const ui::Page& page : document.pages)
            for (const testsupport::PrintedText& t : testsupport::texts(page))
                out.push_back(t.text);
    return out;
}

// ---- The saved calculations ----

struct Calculation {
    std::string keys;
    double value;   // worked out here
    double within;  // the 15 digits the display keeps
};

// A cell a spreadsheet reads as a number: no grouping, no point at its end, at most the 17
// significant digits a double holds.
void expectPlainNumber(const std::string& cell)
{
    EXPECT_TRUE(ui::numberOf(cell)) << cell;
    EXPECT_EQ(cell.find(','), std::string::npos) << cell;
    EXPECT_FALSE(!cell.empty() && cell.back() == '.') << cell;
    std::string digits;
    for (const char c : cell.substr(0, cell.find_first_of("Ee")))
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    EXPECT_LE(digits.size(), 17u) << cell;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::optional<long double> longNumber(const std::string& word)
{
    if (word.empty() || !(std::isdigit(static_cast<unsigned char>(word.back())) || word.back() == '.'))
        return std::nullopt;
    char* end = nullptr;
    const long double v = std::strtold(word.c_str(), &end);
    return end == word.c_str() + word.size() ? std::optional(v) : std::nullopt;
}

// What a spreadsheet makes of a calculation "a op b op ... =": "X" and "/" before "+" and "-",
// each tier from left to right, in long double. Also the largest magnitude met on the way,
// which the display rounded to 15 digits, and the number of operations.
struct Evaluated {
    long double value = 0, largest = 0;
    int operations = 0;
};

std::optional<Evaluated> evaluate(const std::string& calculation)
{
    const std::vector<std::string> w = words(calculation);
    if (w.size() < 2 || w.size() % 2 != 0 || w.back() != "=")
        return std::nullopt;
    Evaluated e;
    long double sum = 0, term = 0;
    char pendingAdd = '+';
    auto note = [&](long double v) { e.largest = std::max(e.largest, std::abs(v)); };
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
        const std::optional<long double> x = longNumber(w[i]);
        if (!x)
            return std::nullopt;
        const std::string op = i == 0 ? "+" : w[i - 1];
        note(*x);
        if (op == "X" || op == "/") {
            term = op == "X" ? term * *x : term / *x;
            note(term);
        } else if (op == "+" || op == "-") {
            if (i != 0) {
                sum = pendingAdd == '+' ? sum + term : sum - term;
                note(sum);
            }
            pendingAdd = op[0];
            term = *x;
        } else {
            return std::nullopt;
        }
        e.operations += i != 0;
    }
    e.value = pendingAdd == '+' ? sum + term : sum - term;
    note(e.value);
    return e;
}

// A spreadsheet gets the result again from the calculation that went out: within half a unit
// of the 15th digit of what the display rounded at each operation.
void expectReproduces(const std::string& calculation, const std::string& result)
{
    const std::optional<Evaluated> e = evaluate(calculation);
    ASSERT_TRUE(e) << "not a calculation of + - X / on numbers: " << calculation;
    const std::optional<double> r = ui::numberOf(result);
    ASSERT_TRUE(r) << result;
    const long double within = std::max(1, e->operations) * 5e-15L * e->largest;
    EXPECT_LE(std::abs(e->value - *r), within) << calculation << " gives " << static_cast<double>(e->value)
                                                << ", not " << result;
}

// The calculation that went out is the one on the screen, each of its numbers there rounded
// from the value that went out; the leading blank stays.
void expectSameCalculation(const std::string& out, const std::string& shown)
{
    EXPECT_EQ(out.substr(0, 1), " ") << out;
    const std::vector<std::string> o = words(out), w = words(shown);
    ASSERT_EQ(o.size(), w.size()) << out << " against " << shown;
    for (size_t i = 0; i < o.size(); ++i) {
        if (longNumber(w[i])) {
            expectPlainNumber(o[i]);
            expectRoundsTo(o[i], w[i]);
        } else {
            EXPECT_EQ(o[i], w[i]) << out << " against " << shown;
        }
    }
}

// The history's figures against the review of each row, the printout and the values worked out
// here; the CSV file holds the same cells.
void checkHistory(Session& s, const std::vector<Calculation>& typed)
{
    auto& k = s.k();
    const Cells table = parseTsv(copyFromReviewBar(s));
    ASSERT_EQ(table.size(), typed.size() + 1);
    EXPECT_EQ(table[0], (std::vector<std::string>{"Calc #", "Calculation", "Result"}));
    EXPECT_EQ(saveFromReviewBar(s, "Calculator history"), table);

    // Oldest first, each under the number the review bar and the printout give it.
    auto rowOf = [&](size_t calc) { return table.size() - calc; };
    for (size_t i = 1; i < table.size(); ++i) {
        const auto& row = table[i];
        ASSERT_EQ(row.size(), 3u);
        const Calculation& c = typed[i - 1];
        const size_t r = typed.size() + 1 - i;
        ASSERT_EQ(rowOf(r), i);
        EXPECT_EQ(row[0], std::to_string(r));
        EXPECT_NEAR(std::stod(row[2]), c.value, c.within) << c.keys;
        expectPlainNumber(row[2]);
        expectReproduces(row[1], row[2]);
        // The review bar shows row r: the same calculation with its numbers rounded, and the
        // result digit for digit.
        s.d.scroll(k.ScrForm, static_cast<int>(r));
        EXPECT_EQ(k.txtScroll.Text(), row[0]);
        expectSameCalculation(row[1], k.lblFormula.Caption());
        EXPECT_EQ(shownValue(k.Readout.Caption()), std::stod(row[2])) << c.keys;
    }
    s.d.scroll(k.ScrForm, 0);

    // The printout: "Calc # n", the result as shown, then the calculation.
    print(s);
    const std::vector<std::string> texts = printedTexts(s);
    const std::regex numbered(R"(Calc # (\d+) +(\S+))");
    size_t found = 0;
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(texts[i], m, numbered))
            continue;
        const size_t r = std::stoul(m[1]);
        ASSERT_GE(r, 1u);
        ASSERT_LT(r, table.size());
        EXPECT_EQ(shownValue(m[2]), std::stod(table[rowOf(r)][2])) << texts[i];
        expectSameCalculation(table[rowOf(r)][1], texts[i + 1]);
        EXPECT_EQ(r, ++found);
    }
    EXPECT_EQ(found, typed.size());
}

TEST(HistoryTable, CalculationsGoOutAsOnTheReviewAndThePrintout)
{
    const std::vector<Calculation> typed = {
        {"2 + 3 =", 5, 0},
        {"7 X 6 =", 42, 0},
        {"2 - 5 =", -3, 0},
        {"1 / 3 =", 1.0 / 3, 1e-15},
        {"123456 X 1000 =", 123456000, 0},  // shown grouped, with a point at its end
        {"1 / 8 +/- =", -0.125, 0},
        {"1234567 X 1000 =", 1234567000, 0},  // the line shows 1.235e+6
        {"123456789 X 987654321 =", 121932631112635269.0, 1e3},  // 18 digits, the display's 15
        {"2 + 1234567 X 3 - 10000001 / 4 =", 2 + 1234567.0 * 3 - 10000001.0 / 4, 0},
        {"1.23456789 X 2 =", 2.46913578, 1e-15},
        {"7 + 8 =", 15, 0},
    };
    Session s;
    for (const Calculation& c : typed)
        s.press(c.keys);
    checkHistory(s, typed);
}

// The cells themselves: numbers the line rounds go out as typed, results at the display's 15
// digits (the products and quotients here rounded by hand), whole ones without a point.
TEST(HistoryTable, GoesOutOldestFirstWithTheNumbersTheCalculationTook)
{
    Session s;
    auto& k = s.k();
    s.press("1234567 X 1000 = 7 + 8 = 1 / 7 = 123456789 X 987654321 = 2 + 1000001 / 4 = 1 / 3 = X 3 =");
    const Cells table = parseTsv(copyFromReviewBar(s));
    EXPECT_EQ(table, (Cells{{"Calc #", "Calculation", "Result"},
                            {"7", " 1234567 X 1000 =", "1234567000"},
                            {"6", " 7 + 8 =", "15"},
                            {"5", " 1 / 7 =", "0.142857142857143"},
                            // 121932631112635269 to 15 digits.
                            {"4", " 123456789 X 987654321 =", "1.21932631112635E+17"},
                            {"3", " 2 + 1000001 / 4 =", "250002.25"},
                            {"2", " 1 / 3 =", "0.333333333333333"},
                            // The next calculation goes on from the result as displayed.
                            {"1", " 0.333333333333333 X 3 =", "0.999999999999999"}}));
    // The screen rounds what went out whole.
    s.d.scroll(k.ScrForm, 7);
    EXPECT_NE(k.lblFormula.Caption(), table[1][1]);
    EXPECT_NE(k.Readout.Caption(), table[1][2]);
    s.d.scroll(k.ScrForm, 0);
}

// Random calculations of one to three operations on whole and decimal numbers, up to 10^8 so
// that the line shows some with an exponent: the table holds each, oldest first, as typed,
// and a spreadsheet gets each result again.
class HistoryRandom : public testsupport::Seeded<> {};

TEST_P(HistoryRandom, ArithmeticOfRandomNumbersGoesOutRowByRow)
{
    std::mt19937 rng(GetParam());
    const char* const ops[] = {"+", "-", "X", "/"};
    std::vector<Calculation> typed;
    std::vector<std::string> lines;
    const int count = testsupport::uniformInt(rng, 1, 8);
    for (int i = 0; i < count; ++i) {
        std::string keys;
        const int operations = testsupport::uniformInt(rng, 1, 3);
        for (int j = 0; j <= operations; ++j) {
            const long largest = testsupport::uniformInt(rng, 0, 1) ? 99999L : 99999999L;
            const long whole = testsupport::uniformInt(rng, 1L, largest);
            std::string number = std::to_string(whole);
            if (testsupport::uniformInt(rng, 0, 3) == 0)
                number += "." + std::to_string(testsupport::uniformInt(rng, 1, 9));
            keys += number + " " + (j < operations ? ops[testsupport::uniformInt(rng, 0, 3)] : "=") + " ";
        }
        keys.pop_back();
        const std::optional<Evaluated> e = evaluate(" " + keys);
        ASSERT_TRUE(e) << keys;
        const long double within = e->operations * 5e-15L * e->largest;
        typed.push_back({keys, static_cast<double>(e->value), static_cast<double>(within)});
        lines.push_back(" " + keys);
    }
    Session s;
    for (const Calculation& c : typed)
        s.press(c.keys);
    checkHistory(s, typed);
    // Typed numbers go out as typed.
    const Cells table = parseTsv(copyFromReviewBar(s));
    ASSERT_EQ(table.size(), lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(table[i + 1][1], lines[i]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryRandom, testsupport::seeds(), testsupport::seedName);

// The numbers' values travel with their rows in the kept file; a file written before it held
// them still reads, and its rows go out as their lines show them, without points at the ends.
TEST(HistoryTable, TheNumbersComeBackFromTheKeptFileAndAnOlderFileStillReads)
{
    Session s;
    s.press("1234567 X 1000 = 100.04 + 1 = 7 + 8 =");
    const Cells table = parseTsv(copyFromReviewBar(s));
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1], (std::vector<std::string>{"3", " 1234567 X 1000 =", "1234567000"}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"2", " 100.04 + 1 =", "101.04"}));

    const kept::Tree record = testsupport::keptRecordOf(s.k());
    Session again;
    testsupport::takeKept(again.k(), record);
    EXPECT_EQ(parseTsv(copyFromReviewBar(again)), table);

    kept::Tree older = record;
    size_t dropped = 0;
    for (kept::Tree& row : older.at("CalcLog"))
        dropped += row.erase("numbers");
    EXPECT_GE(dropped, 3u);
    Session old;
    testsupport::takeKept(old.k(), older);
    const auto& state = old.k().engine.state();
    EXPECT_EQ(parseTsv(copyFromReviewBar(old)),
              (Cells{{"Calc #", "Calculation", "Result"},
                     {"3", state.CalcText[3], "1234567000"},
                     {"2", " 100 + 1 =", "101.04"},  // the line's "100." without its point
                     {"1", " 7 + 8 =", "15"}}));
    EXPECT_NE(state.CalcText[3].find("e+"), std::string::npos) << state.CalcText[3];
    EXPECT_EQ(state.CalcText[2], " 100. + 1 =");
}

// ---- The saved formulas ----

TEST(FormulasTable, FormulasGoOutWithTheirTValueAndEveryDigitOfTheirRoots)
{
    const struct Case {
        const char* keys;
        const char* t;  // typed as the T value; empty: the start value 1 stays
        double tValue;
        std::vector<double> roots;  // worked out here, in the order the entry keeps them
        double within;
    } cases[] = {
        {"T x2 - 2", "", 1, {-std::sqrt(2.0), std::sqrt(2.0)}, 1e-13},
        {"( T - 1 ) X ( T - 2 ) X ( T - 3 )", "0.5", 0.5, {3, 2, 1}, 0},
        {"T x2 + 1", "0.123456789", 0.123456789, {}, 0},  // no root; the T key shows 7 characters
    };
    Session s;
    auto& k = s.k();
    s.press("Eqn");
    for (const Case& c : cases) {
        s.press(std::string("Y=f(T) ") + c.keys + " =");
        if (*c.t)
            s.press(std::string("T= ") + c.t + " =");
        if (!c.roots.empty())
            s.press("solve");
    }
    ASSERT_TRUE(s.messages().empty());

    const Cells table = parseTsv(copyFromReviewBar(s));
    ASSERT_EQ(table.size(), std::size(cases) + 1);
    EXPECT_EQ(table[0], (std::vector<std::string>{"Eqn #", "Formula", "T value", "Ans# 1", "Ans# 2", "Ans# 3"}));
    EXPECT_EQ(saveFromReviewBar(s, "Calculator saved formulas"), table);

    for (size_t r = 1; r < table.size(); ++r) {
        const Case& c = cases[std::size(cases) - r];  // newest first
        const auto& row = table[r];
        ASSERT_EQ(row.size(), table[0].size()) << c.keys;
        EXPECT_EQ(row[0], std::to_string(r));
        EXPECT_EQ(std::stod(row[2]), c.tValue) << c.keys;
        for (size_t j = 0; j < 3; ++j) {
            if (j >= c.roots.size()) {
                EXPECT_EQ(row[3 + j], "") << c.keys;
                continue;
            }
            EXPECT_NEAR(std::stod(row[3 + j]), c.roots[j], c.within) << c.keys;
            // Every digit of the root the solve kept, not the 15 the formula line shows.
            EXPECT_EQ(std::stod(row[3 + j]), k.engine.state().EntryTable[r][2 * j + 1].number()) << c.keys;
        }

        // The review of row r: the formula line, its roots as shown, and the T key.
        s.d.scroll(k.ScrForm, 0);
        s.d.scroll(k.ScrForm, static_cast<int>(r));
        const std::string line = k.lblFormula.Caption();
        EXPECT_EQ(line.substr(0, row[1].size()), row[1]) << c.keys;
        const std::regex shownRoot(R"(# *(\d+)= *(\S+))");
        size_t roots = 0;
        for (std::sregex_iterator m(line.begin(), line.end(), shownRoot), end; m != end; ++m, ++roots) {
            EXPECT_EQ(std::stoul((*m)[1]), roots + 1);
            expectRoundsTo(row[3 + roots], (*m)[2]);
        }
        EXPECT_EQ(roots, c.roots.size()) << line;
        // The key shows the first characters of T's text, cut rather than rounded.
        const std::string key = k.cmdTvalue.Caption();
        const std::string shownT = key.substr(key.find('=') + 1);
        EXPECT_FALSE(shownT.empty());
        EXPECT_EQ(row[2].substr(0, shownT.size()), shownT) << key;
    }

    // The printout: each formula's line, then its answers.
    print(s);
    const std::vector<std::string> texts = printedTexts(s);
    const std::regex numbered(R"(Eqn # (\d+) +(.*))"), answer(R"(Ans# *(\d+)= *(\S+))");
    size_t found = 0, current = 0;
    for (const std::string& text : texts) {
        std::smatch m;
        if (std::regex_match(text, m, numbered)) {
            current = std::stoul(m[1]);
            ASSERT_LT(current, table.size());
            EXPECT_EQ(current, ++found);
            EXPECT_NE(text.find(table[current][1]), std::string::npos) << text;
            continue;
        }
        size_t j = 0;
        for (std::sregex_iterator a(text.begin(), text.end(), answer), end; a != end; ++a, ++j) {
            ASSERT_GT(current, 0u);
            const size_t n = std::stoul((*a)[1]);
            ASSERT_GE(n, 1u);
            ASSERT_LT(2 + n, table[current].size());
            expectRoundsTo(table[current][2 + n], (*a)[2]);
        }
    }
    EXPECT_EQ(found, std::size(cases));
}

// Roots kept with more digits than the formula line and the printout show (a fixture: the
// solve rounds the roots it finds) go out whole.
TEST(FormulasTable, RootsGoOutWithEveryDigitKept)
{
    const std::vector<double> roots = {0.1 + 0.2, 1.0 / 3, -6.666666666666667e-21};
    Session s;
    auto& k = s.k();
    typeFormula(s, "T - 1");
    auto& row = calctest::state(k.engine).EntryTable[1];
    row[column::AnswerCount] = static_cast<int>(roots.size());
    for (size_t j = 1; j <= roots.size(); ++j)
        row[2 * j - 1] = roots[j - 1];
    const Cells table = parseTsv(copyFromReviewBar(s));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", k.engine.state().EntryText[1] + " 0", "1", "0.30000000000000004",
                                                  "0.3333333333333333", "-6.666666666666667E-21"}));
    for (size_t j = 0; j < roots.size(); ++j)
        EXPECT_EQ(std::stod(table[1][3 + j]), roots[j]);
}

// The review bar offers the list it reviews: the calculations with the panel closed, the
// formulas with it open. No key of the keypad and no display offers anything: Ctrl+C there
// still copies the display.
TEST(FigureOffers, TheReviewBarOffersItsListAndTheKeypadNothing)
{
    Session s;
    auto& k = s.k();
    s.press("2 + 3 =");
    typeFormula(s, "T - 2");
    EXPECT_EQ(parseTsv(copyFromReviewBar(s))[0].at(0), "Eqn #");
    s.d.click(k.cmdTeqn);  // closes the panel
    EXPECT_EQ(parseTsv(copyFromReviewBar(s)), (Cells{{"Calc #", "Calculation", "Result"}, {"1", " 2 + 3 =", "5"}}));

    std::set<std::string> offering;
    for (const ui::Control* c : k.controls())
        if (c->offer())
            offering.insert(c->name());
    std::set<std::string> graphPage{"picGraph"};
    for (const ui::Control* c : k.picGraph.children())
        graphPage.insert(c->name());
    graphPage.insert({"ScrForm", "txtScroll"});
    EXPECT_EQ(offering, graphPage);

    s.press("7 X 6 =");
    s.d.focus(k.Number[5]);
    s.d.clipboard.text.clear();
    s.d.keyDown(k, ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(s.d.clipboard.text, "");
    s.d.keyPress(k, 3);
    EXPECT_EQ(s.d.clipboard.text, k.Readout.Caption());
    EXPECT_EQ(shownValue(s.d.clipboard.text), 42);
}

// ---- The graph page ----

class GraphPicture : public ::testing::Test {
protected:
    calc::KavoCalc& k() { return s.k(); }

    // The picture copied with Ctrl+C from the key that has the focus on the page.
    ui::Picture copied()
    {
        const size_t before = s.d.pictures.copied.size();
        s.d.keyDown(k(), ui::keys::C, ui::keys::CtrlMask);
        EXPECT_EQ(s.d.pictures.copied.size(), before + 1);
        return s.d.pictures.copied.empty() ? ui::Picture{} : s.d.pictures.copied.back();
    }

    // Red segments, end to end: the curve, and the page's short blue line (colours are BGR).
    using Segments = std::vector<std::array<double, 4>>;
    static Segments curveOf(const std::vector<ui::DrawOp>& ops)
    {
        Segments out;
        for (const ui::DrawOp& op : ops)
            if (const auto* l = std::get_if<ui::LineOp>(&op); l && l->color == 0xFF0000)
                out.push_back({l->x1, l->y1, l->x2, l->y2});
        return out;
    }

    // The picture is the page: its size, and every segment of the curve the window drew, each
    // end on f (the page's origin 5000, 3000 at `scale` twips a unit), beside the truncation to
    // whole twips.
    template <class F>
    void expectCurve(const ui::Picture& p, F f, double scale = 900)
    {
        EXPECT_EQ(p.width, 11070);
        EXPECT_EQ(p.height, 5190);
        EXPECT_EQ(p.width, k().picGraph.Width());
        EXPECT_EQ(p.height, k().picGraph.Height());
        const Segments drawn = curveOf(k().picGraph.ops()), out = curveOf(p.page);
        int ends = 0;
        for (const auto& segment : drawn) {
            EXPECT_NE(std::find(out.begin(), out.end(), segment), out.end());
            for (auto [x, y] : {std::pair{segment[0], segment[1]}, std::pair{segment[2], segment[3]}}) {
                if (y <= 0 || y >= 5130)
                    continue;
                const double t = (x - 5000) / scale;
                EXPECT_NEAR(y, 3000 - scale * f(t), 2 + scale * std::abs(f(t + 1 / scale) - f(t))) << "T " << t;
                ++ends;
            }
        }
        EXPECT_GT(ends, 20);
    }
    // The label's caption stands on the picture as text, its blanks as a line of text has them.
    static std::string squeezed(const std::string& text)
    {
        std::istringstream in(text);
        std::string out, word;
        while (in >> word)
            out += (out.empty() ? "" : " ") + word;
        return out;
    }
    bool holdsCaption(const ui::Picture& p, const ui::Label& label)
    {
        for (const ui::DrawOp& op : p.page)
            if (const auto* t = std::get_if<ui::TextOp>(&op); t && squeezed(t->text) == squeezed(label.Caption()))
                return true;
        return false;
    }

    Session s;
};

TEST_F(GraphPicture, TheFunctionGraphGoesOutAsDrawnWithItsCaption)
{
    typeFormula(s, "T x2 - 2");
    s.d.click(k().cmdGraph);
    ASSERT_TRUE(k().picGraph.hasFocus());
    const ui::Picture p = copied();
    EXPECT_EQ(p.name, "Function graph");
    expectCurve(p, [](double t) { return t * t - 2; });
    EXPECT_NE(squeezed(k().lblEqX.Caption()), "");
    EXPECT_TRUE(holdsCaption(p, k().lblEqX)) << k().lblEqX.Caption();

    // Shift+F10 on the focused page gives its menu.
    s.d.shownNow.menuChoices.push_back("Copy picture");
    s.d.keyDown(k(), ui::keys::F10, ui::keys::ShiftMask);
    ASSERT_EQ(s.d.pictures.copied.size(), 2u);
    EXPECT_EQ(curveOf(s.d.pictures.copied[1].page), curveOf(p.page));

    // Saved as SVG by the menu of another key of the page: the same picture.
    s.d.files.answers.push_back("/tmp/graph.svg");
    ASSERT_TRUE(s.d.menu(k().cmdZoomPlus, "Save picture\u2026"));
    EXPECT_EQ(s.d.shownNow.menus.back(), (std::vector<std::string>{"Copy picture", "Save picture\u2026"}));
    EXPECT_EQ(s.d.files.requests.back().suggestedName, "Function graph " + testsupport::today() + ".png");
    ASSERT_EQ(s.d.pictures.saved.size(), 1u);
    EXPECT_EQ(s.d.pictures.saved[0].path, "/tmp/graph.svg");
    EXPECT_EQ(s.d.pictures.saved[0].format, ui::PictureFormat::Svg);
    EXPECT_EQ(s.d.pictures.saved[0].picture.name, p.name);
    EXPECT_EQ(curveOf(s.d.pictures.saved[0].picture.page), curveOf(p.page));
    EXPECT_TRUE(s.messages().empty());
}

TEST_F(GraphPicture, GalleryCurvesGoOutUnderTheirNumber)
{
    s.d.click(k().cmdGraph);  // no formula: the gallery's first curve, f = T
    ASSERT_EQ(k().graph.DemoNumber, 1);
    ui::Picture p = copied();
    EXPECT_EQ(p.name, "Gallery curve 1");
    expectCurve(p, [](double t) { return t; });
    EXPECT_EQ(k().lblDemoNbr.Caption(), " Demo # 1");
    EXPECT_TRUE(holdsCaption(p, k().lblDemoNbr));

    s.d.click(k().cmdGoNext);
    s.d.focus(k().cmdGoNext);
    p = copied();
    EXPECT_EQ(p.name, "Gallery curve 2");
    EXPECT_EQ(k().lblDemoNbr.Caption(), " Demo # 2");
    EXPECT_TRUE(holdsCaption(p, k().lblDemoNbr));
}

// While the curve is traced the page offers nothing; once drawn, it does.
TEST_F(GraphPicture, NothingGoesOutWhileTheCurveIsTraced)
{
    typeFormula(s, "T x2 - 2");
    s.d.click(k().cmdGraph);
    s.d.worker.hold = true;
    s.d.focus(k().cmdZoomPlus);
    s.d.click(k().cmdZoomPlus);
    ASSERT_TRUE(k().working());
    s.d.keyDown(k(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_FALSE(s.d.menu(k().cmdZoomPlus, "Copy picture"));
    EXPECT_TRUE(s.d.pictures.copied.empty());
    s.d.worker.release();
    s.d.focus(k().cmdZoomPlus);
    ASSERT_FALSE(k().working());
    ASSERT_TRUE(s.d.menu(k().cmdZoomPlus, "Copy picture"));
    ASSERT_EQ(s.d.pictures.copied.size(), 1u);
    expectCurve(s.d.pictures.copied[0], [](double t) { return t * t - 2; }, 1350);  // zoomed in once
}

}  // namespace
