// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the equation window gives out: its coefficients and answers copied and saved as a
// table, held against the window's own texts, the printout and roots worked out here in long
// double; and its graph copied and saved as a picture, the curve on it where the window draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "clipped_curve.h"
#include "equations_fixture.h"
#include "support/print_pages.h"
#include "support/seeds.h"
#include "support/table_text.h"
#include "support/uniform.h"

using eqtest::EquationWindow;
using eqtest::frmEqtns;
using eqtest::squeezed;
using eqtest::Typed;
using testsupport::Cells;
using testsupport::parseCsv;
using testsupport::parseTsv;
using testsupport::readFile;

namespace {

constexpr ui::Color Red = 0x0000FF;
constexpr ui::Color Blue = 0xFF0000;

using Roots = std::vector<long double>;

// ---- Roots and solutions worked out here ----

// The real roots of a x^2 + b x + c (a != 0), or of b x + c; the larger first. Without
// subtracting nearly equal numbers.
Roots quadraticRoots(long double a, long double b, long double c)
{
    if (a == 0)
        return {-c / b};
    const long double disc = b * b - 4 * a * c;
    if (disc < 0)
        return {};
    const long double q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
    Roots r = q == 0 ? Roots{0, 0} : Roots{q / a, c / q};
    std::sort(r.begin(), r.end());
    return r;
}

// The real roots of a x^3 + b x^2 + c x + d (a != 0), each as often as it is a root, sorted:
// by the cosine where there are three, by Cardano's formula where there is one.
Roots cubicRoots(long double a, long double b, long double c, long double d)
{
    if (d == 0) {
        Roots r = quadraticRoots(a, b, c);
        r.push_back(0);
        std::sort(r.begin(), r.end());
        return r;
    }
    const long double shift = b / (3 * a);
    const long double p = (3 * a * c - b * b) / (3 * a * a);
    const long double q = (2 * b * b * b - 9 * a * b * c + 27 * a * a * d) / (27 * a * a * a);
    Roots r;
    const long double inside = q * q / 4 + p * p * p / 27;
    if (p < 0 && inside <= 0) {
        const long double m = 2 * std::sqrt(-p / 3);
        const long double angle = std::acos(std::clamp(3 * q / (p * m), -1.0L, 1.0L)) / 3;
        for (int k = 0; k < 3; ++k)
            r.push_back(m * std::cos(angle - 2 * std::numbers::pi_v<long double> * k / 3) - shift);
    } else {
        const long double s = std::sqrt(std::max(inside, 0.0L));
        r.push_back(std::cbrt(-q / 2 + s) + std::cbrt(-q / 2 - s) - shift);
    }
    std::sort(r.begin(), r.end());
    return r;
}

long double det3(const long double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Cramer's rule on rows (a, b, c, ..., right-hand side).
Roots solveSystem(const std::vector<std::vector<long double>>& rows)
{
    if (rows.size() == 2) {
        const auto &r1 = rows[0], &r2 = rows[1];
        const long double det = r1[0] * r2[1] - r1[1] * r2[0];
        return {(r1[2] * r2[1] - r1[1] * r2[2]) / det, (r1[0] * r2[2] - r1[2] * r2[0]) / det};
    }
    long double m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = rows[i][j];
    const long double det = det3(m);
    Roots out;
    for (int col = 0; col < 3; ++col) {
        long double k[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                k[i][j] = j == col ? rows[i][3] : m[i][j];
        out.push_back(det3(k) / det);
    }
    return out;
}

// The coefficient typed into box n, 0 where none is typed.
long double typedIn(const Typed& typed, int n)
{
    for (const auto& [box, text] : typed)
        if (box == n)
            return std::stold(text);
    return 0;
}

// ---- Reading what is shown ----

std::string withoutGrouping(std::string s)
{
    std::erase(s, ',');
    return s;
}

// A whole cell that is a number: its value.
std::optional<double> number(const std::string& cell)
{
    if (cell.empty() || cell.find_first_of(" ,") != std::string::npos)
        return std::nullopt;
    size_t used = 0;
    try {
        const double v = std::stod(cell, &used);
        return used == cell.size() ? std::optional(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The figure that went out rounds to the one shown (" 1,234.5678", " 1.5E-20"): within half a
// unit of the shown number's last place.
::testing::AssertionResult roundsTo(const std::string& figure, const std::string& shownText)
{
    const std::string shown = withoutGrouping(squeezed(shownText));
    const std::optional<double> v = number(figure), s = number(shown);
    if (!v || !s)
        return ::testing::AssertionFailure() << "\"" << figure << "\" or \"" << shown << "\" is no number";
    const size_t e = shown.find_first_of("Ee"), point = shown.find('.');
    const std::string mantissa = shown.substr(0, e);
    const int places = point == std::string::npos || point > mantissa.size() ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
    const long double half = 0.5L * std::pow(10.0L, exponent - places);
    if (std::abs(static_cast<long double>(*v) - *s) <= half * (1 + 1e-9L) + 1e-15L * std::abs(*s))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << figure << " does not round to the shown " << shownText;
}

// The double that went out is the nearest to the true value: within half a unit of its last
// place of the long double worked out here, beside that one's own few units of error.
::testing::AssertionResult nearestTo(const std::string& figure, long double truth)
{
    const std::optional<double> v = number(figure);
    if (!v)
        return ::testing::AssertionFailure() << "\"" << figure << "\" is no number";
    const long double ulp = std::nextafter(std::abs(*v), std::numeric_limits<double>::infinity()) - std::abs(*v);
    const long double within = 0.5L * ulp + 64 * std::numeric_limits<long double>::epsilon() * std::abs(truth);
    if (std::abs(*v - truth) <= within)
        return ::testing::AssertionSuccess();
    std::ostringstream s;
    s << std::setprecision(21) << figure << " is " << std::abs(*v - truth) << " from " << truth << ", more than " << within;
    return ::testing::AssertionFailure() << s.str();
}

// A file of the test's own in the temporary folder, gone when the test ends.
struct TempFile {
    explicit TempFile(const std::string& ending)
        : path(std::filesystem::path(testing::TempDir()) /
               ("equations_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ending))
    {
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

// One equation: its kind, what is typed, what the window's table should name it.
struct Equation {
    const char* name;
    int kind;
    Typed typed;
};

class EquationFigures : public EquationWindow {
protected:
    void open(const Equation& e)
    {
        if (e.kind != w().EqnKind)
            kind(e.kind);
        enter(e.typed);
        solve();
    }

    // The table copied by Ctrl+C where the focus rests after the solve, and by the menu of an
    // answer line: both the same.
    Cells copied()
    {
        d.clipboard.text.clear();
        d.keyDown(w(), ui::keys::C, ui::keys::CtrlMask);
        const std::string byKeys = d.clipboard.text;
        d.clipboard.text.clear();
        EXPECT_TRUE(d.menu(w().lblAns[0], "Copy table"));
        EXPECT_EQ(d.shownNow.menus.empty() ? std::vector<std::string>{} : d.shownNow.menus.back(),
                  (std::vector<std::string>{"Copy table", "Save table as CSV\u2026"}));
        EXPECT_EQ(d.clipboard.text, byKeys);
        return parseTsv(byKeys);
    }
    // The table saved as CSV from a coefficient box's menu and read back.
    Cells saved()
    {
        const TempFile file(".csv");
        d.files.answers.push_back(file.path.string());
        const size_t told = d.messages().size();
        if (!d.menu(box(1), "Save table as CSV\u2026") || d.files.requests.empty()) {
            ADD_FAILURE() << "no table saved from the box's menu";
            return {};
        }
        EXPECT_EQ(d.files.requests.back().suggestedName, "Equations " + testsupport::today() + ".csv");
        EXPECT_EQ(d.messages().size(), told);
        return parseCsv(readFile(file.path));
    }

    // The printout of the graph view: each answer line's figure by the name it is printed
    // under ("X1", "Y", "D", "Answers").
    std::map<std::string, std::string> printedAnswers()
    {
        d.click(w().cmdGraph);
        EXPECT_TRUE(w().picGraph.Visible());
        d.dialogs.answers.push_back(ui::MsgResult::Yes);
        d.click(w().cmdPrint);
        std::map<std::string, std::string> found;
        if (d.printDevice.documents.empty())
            return found;
        const std::regex named(R"(\s*(X1|X2|X3|X|Y|Z|Answers:?) *=? +(.*))"), discriminant(R"(\s*D=(.*))");
        for (const testsupport::PrintedText& t : testsupport::texts(d.printDevice.documents.back().pages.at(0))) {
            std::smatch m;
            if (std::regex_match(t.text, m, discriminant))
                found["D"] = m[1];
            else if (std::regex_match(t.text, m, named))
                found[m[1] == "Answers:" ? "Answers" : std::string(m[1])] = m[2];
        }
        d.click(w().cmdReturn);
        return found;
    }

    // The table against the window: a row for the kind, one for each box shown by the name it
    // is heard under and its text, then one for each answer line that shows something, under
    // its caption; the numbers at every digit kept, rounding to those shown.
    void expectAsShown(const Cells& table)
    {
        ASSERT_GE(table.size(), 2u);
        EXPECT_EQ(table[0], (std::vector<std::string>{"Item", "Value", "Imaginary part"}));
        for (const auto& row : table)
            ASSERT_EQ(row.size(), 3u);
        size_t r = 1;
        EXPECT_EQ(table[r][0], "Equation");
        ++r;
        for (int n = 1; n <= 12; ++n) {
            if (!box(n).Visible())
                continue;
            ASSERT_LT(r, table.size());
            EXPECT_EQ(table[r], (std::vector<std::string>{box(n).ShownName(), box(n).Text(), ""}));
            ++r;
        }
        for (int line = 0; line <= 3; ++line) {
            const std::string shown = squeezed(answer(line));
            if (shown.empty())
                continue;
            ASSERT_LT(r, table.size()) << "line " << line << " " << shown;
            const auto& row = table[r++];
            std::smatch m;
            const std::regex named(R"(D ?= ?(\S+))");
            const std::regex complex(R"((\S*) ?([+-]) i x (\S+))");
            if (std::regex_match(shown, m, named)) {
                EXPECT_EQ(row[0], "D");
                EXPECT_TRUE(roundsTo(row[1], m[1]));
                EXPECT_EQ(row[2], "");
            } else if (std::regex_match(shown, m, complex)) {
                // "re + i x q" or "re - i x q": the real part, and the imaginary part signed.
                EXPECT_EQ(row[0], squeezed(w().lblABS[line].Caption()));
                EXPECT_TRUE(roundsTo(row[1], m[1].length() ? std::string(m[1]) : "0")) << shown;
                const std::string q = m[3];
                EXPECT_TRUE(roundsTo(row[2], m[2] == "+" ? q : q.starts_with('-') ? q.substr(1) : "-" + q)) << shown;
                for (const std::string& part : {row[1], row[2]}) {
                    EXPECT_EQ(part.find(','), std::string::npos) << part;
                    EXPECT_FALSE(part.ends_with('.')) << part;
                }
            } else if (number(withoutGrouping(shown))) {
                EXPECT_EQ(row[0], squeezed(w().lblABS[line].Caption()));
                EXPECT_TRUE(roundsTo(row[1], shown)) << "line " << line;
                EXPECT_EQ(row[1].find(','), std::string::npos);
                EXPECT_EQ(row[2], "");
            } else {
                EXPECT_EQ(row, (std::vector<std::string>{squeezed(w().lblABS[line].Caption()), shown, ""}));
            }
        }
        EXPECT_EQ(r, table.size());
    }

    // The real answers the table gives, in its order.
    static std::vector<std::string> answers(const Cells& table)
    {
        std::vector<std::string> out;
        for (const auto& row : table)
            if (std::regex_match(row[0], std::regex("X[123]?|Y|Z")) && number(row[1]) && row.at(2).empty())
                out.push_back(row[1]);
        return out;
    }
    static std::optional<std::string> valueOf(const Cells& table, const std::string& item)
    {
        for (const auto& row : table)
            if (row.size() >= 2 && row[0] == item)
                return row[1];
        return std::nullopt;
    }
};

// The whole table of a few equations, cell by cell.
TEST_F(EquationFigures, EachKindGoesOutUnderTheWindowsOwnNames)
{
    // Built once, each case by a constructor: g++ 12 at -O2 takes the unwinding of a local
    // table of vectors (or of an aggregate one) for a use after free.
    struct Case {
        Case(Equation equation, Cells cells) : e(std::move(equation)), table(std::move(cells)) {}
        Equation e;
        Cells table;
    };
    static const Case cases[] = {
        {{"quadratic", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "aX\u00b2 + bX + c = 0", ""},
          {"a", "1", ""},
          {"b", "-3", ""},
          {"c", "2", ""},
          {"X1", "2", ""},
          {"X2", "1", ""},
          {"D", "1", ""},
          {"Note", "2 different Real Numbers", ""}}},
        {{"first degree, c never typed", 1, {{2, "4"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "aX\u00b2 + bX + c = 0", ""},
          {"a", "0", ""},  // left when the focus went on
          {"b", "4", ""},
          {"c", "", ""},
          {"X1", "0", ""},
          {"Note", "First Deg. Equation", ""}}},
        {{"complex roots, grouped on screen", 1, {{1, "1"}, {2, "-2468"}, {3, "10000000"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "aX\u00b2 + bX + c = 0", ""},
          {"a", "1", ""},
          {"b", "-2468", ""},
          {"c", "10000000", ""},
          // 1234 ± i √33908976 / 2.
          {"X1", "1234", "2911.5707101150747"},
          {"X2", "1234", "-2911.5707101150747"},
          {"D", "-33908976", ""},
          {"Note", "2 Complex(including Imaginary) Num.", ""}}},
        {{"cubic", 2, {{1, "1"}, {2, "-6"}, {3, "11"}, {4, "-6"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "aX\u00b3 + bX\u00b2 + cX + d = 0", ""},
          {"a", "1", ""},
          {"b", "-6", ""},
          {"c", "11", ""},
          {"d", "-6", ""},
          {"X1", "1", ""},
          {"X2", "3", ""},
          {"X3", "2", ""},
          {"Note", "3 Real Number Answers", ""}}},
        {{"two unknowns", 3, {{1, "1"}, {2, "1"}, {3, "3"}, {5, "1"}, {6, "-1"}, {7, "1"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "a\u2081X + b\u2081Y = c\u2081; a\u2082X + b\u2082Y = c\u2082", ""},
          {"a\u2081", "1", ""},
          {"b\u2081", "1", ""},
          {"c\u2081", "3", ""},
          {"a\u2082", "1", ""},
          {"b\u2082", "-1", ""},
          {"c\u2082", "1", ""},
          {"X", "2", ""},
          {"Y", "1", ""}}},
        {{"three unknowns", 4,
          {{1, "1"}, {2, "1"}, {3, "1"}, {4, "6"}, {5, "1"}, {6, "-1"}, {7, "1"}, {8, "2"}, {9, "2"}, {10, "1"},
           {11, "-1"}, {12, "1"}}},
         {{"Item", "Value", "Imaginary part"},
          {"Equation", "a\u2081X + b\u2081Y + c\u2081Z = d\u2081; a\u2082X + ... (3 rows)", ""},
          {"a\u2081", "1", ""},  {"b\u2081", "1", ""},  {"c\u2081", "1", ""},  {"d\u2081", "6", ""},
          {"a\u2082", "1", ""},  {"b\u2082", "-1", ""}, {"c\u2082", "1", ""},  {"d\u2082", "2", ""},
          {"a\u2083", "2", ""},  {"b\u2083", "1", ""},  {"c\u2083", "-1", ""}, {"d\u2083", "1", ""},
          {"X", "1", ""},        {"Y", "2", ""},        {"Z", "3", ""},        {"D", "6", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e.name);
        open(c.e);
        const Cells table = copied();
        EXPECT_EQ(table, c.table);
        expectAsShown(table);
        EXPECT_EQ(saved(), table);
        d.click(w().cmdDel);
    }
    EXPECT_TRUE(d.messages().empty());
}

// Roots and solutions worked out here: the table holds the double nearest to each, where the
// screen rounds to 15 digits or to 11 places; each rounds to the line shown and to the line
// printed.
TEST_F(EquationFigures, AnswersGoOutWithEveryDigitAsShownAndPrinted)
{
    const Equation cases[] = {
        {"quadratic, irrational roots", 1, {{1, "2"}, {2, "3"}, {3, "-1"}}},
        {"quadratic, fractions", 1, {{1, "0.1"}, {2, "0.7"}, {3, "0.3"}}},
        {"quadratic, large discriminant", 1, {{1, "1"}, {2, "300"}, {3, "1"}}},
        {"quadratic, double root", 1, {{1, "9"}, {2, "-6"}, {3, "1"}}},
        {"first degree, a third", 1, {{2, "3"}, {3, "-1"}}},
        {"first degree, a root shown with an exponent", 1, {{2, "7"}, {3, "0.0000001"}}},
        {"cubic, three irrational roots", 2, {{1, "1"}, {3, "-3"}, {4, "1"}}},
        {"cubic, three roots, a < 0", 2, {{1, "-2"}, {2, "1"}, {3, "7"}, {4, "-0.5"}}},
        {"cubic, one real root", 2, {{1, "1"}, {3, "1"}, {4, "1"}}},
        {"cubic, one real root far out", 2, {{1, "0.001"}, {2, "5"}, {3, "9"}, {4, "77777"}}},
        {"cubic, a root at 0", 2, {{1, "3"}, {2, "-7"}, {3, "1"}}},
        {"two unknowns, thirds", 3, {{1, "3"}, {2, "1"}, {3, "1"}, {5, "1"}, {6, "-3"}, {7, "2"}}},
        {"three unknowns, sevenths", 4,
         {{1, "2"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "3"}, {7, "1"}, {8, "0.5"}, {9, "1"}, {10, "1"},
          {11, "4"}, {12, "-2"}}},
    };
    for (const Equation& e : cases) {
        SCOPED_TRACE(e.name);
        open(e);
        const Cells table = copied();
        expectAsShown(table);
        EXPECT_EQ(saved(), table);

        const auto k = [&](int n) { return typedIn(e.typed, n); };
        Roots truth;
        std::optional<long double> determinant;  // the discriminant of a quadratic
        if (e.kind == 1) {
            truth = quadraticRoots(k(1), k(2), k(3));
            if (k(1) != 0)
                determinant = k(2) * k(2) - 4 * k(1) * k(3);
        } else if (e.kind == 2) {
            truth = cubicRoots(k(1), k(2), k(3), k(4));
        } else if (e.kind == 3) {
            truth = solveSystem({{k(1), k(2), k(3)}, {k(5), k(6), k(7)}});
        } else {
            truth = solveSystem({{k(1), k(2), k(3), k(4)}, {k(5), k(6), k(7), k(8)}, {k(9), k(10), k(11), k(12)}});
            const long double m[3][3] = {{k(1), k(2), k(3)}, {k(5), k(6), k(7)}, {k(9), k(10), k(11)}};
            determinant = det3(m);
        }
        std::vector<std::string> out = answers(table);
        if (e.kind <= 2)
            std::sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) { return std::stod(x) < std::stod(y); });
        ASSERT_EQ(out.size(), truth.size());
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(nearestTo(out[i], truth[i])) << i;
        if (determinant) {
            ASSERT_TRUE(valueOf(table, "D"));
            EXPECT_TRUE(nearestTo(*valueOf(table, "D"), *determinant));
        }

        // Printed, each line rounds the figure that went out as the screen does.
        const std::map<std::string, std::string> printed = printedAnswers();
        size_t matched = 0;
        for (const auto& [name, text] : printed) {
            // The first-degree page prints its root there, the others their verdict.
            if (name == "Answers" && !number(withoutGrouping(squeezed(text)))) {
                EXPECT_EQ(valueOf(table, "Note"), squeezed(text));
                ++matched;
                continue;
            }
            if (name == "Answers") {
                ASSERT_TRUE(valueOf(table, "X1"));
                EXPECT_TRUE(roundsTo(*valueOf(table, "X1"), text));
                ++matched;
                continue;
            }
            const auto figure = valueOf(table, name);
            if (!figure && squeezed(text).empty())
                continue;
            ASSERT_TRUE(figure) << name;
            EXPECT_TRUE(roundsTo(*figure, text)) << name;
            ++matched;
        }
        EXPECT_GE(matched, out.size());
        // The print solves again: the table stays as it was.
        EXPECT_EQ(copied(), table);
        d.click(w().cmdDel);
    }
    // The print's question only.
    EXPECT_EQ(d.messages().size(), std::size(cases));
}

// A value the window keeps that is not the one a line shows (left from an earlier solve, a
// fixture here) does not go out: the line's own digits do.
TEST_F(EquationFigures, AKeptValueOtherThanTheOneShownIsNotGivenOut)
{
    open({"", 1, {{1, "2"}, {2, "3"}, {3, "-1"}}});
    const std::string shownX2 = squeezed(answer(1));
    ASSERT_EQ(shownX2, "-1.78077640640442");
    w().Answer2 = -1.7807764064045;  // rounds to another 15 digits
    const Cells table = copied();
    EXPECT_EQ(valueOf(table, "X2"), shownX2);
    EXPECT_TRUE(nearestTo(*valueOf(table, "X1"), (std::sqrt(17.0L) - 3) / 4));
}

// A quadratic's complex roots go out as their parts in two columns, each the double nearest to
// -b / 2a + i sqrt(4ac - b^2) / 2a on the first line and its conjugate on the second, as the
// window orders them (the imaginary part of the first is negative when a < 0). Put back into
// the equation, each gives 0.
TEST_F(EquationFigures, ComplexRootsGoOutAsTheirRealAndImaginaryParts)
{
    static const struct {  // static: as above
        Equation e;
        std::vector<std::vector<std::string>> rows;  // the roots' rows, where written out here
    } cases[] = {
        {{"x^2 + 2x + 5", 1, {{1, "1"}, {2, "2"}, {3, "5"}}}, {{"X1", "-1", "2"}, {"X2", "-1", "-2"}}},
        {{"x^2 + 1, no real part shown", 1, {{1, "1"}, {3, "1"}}}, {{"X1", "0", "1"}, {"X2", "0", "-1"}}},
        {{"a < 0", 1, {{1, "-1"}, {2, "-2"}, {3, "-5"}}}, {{"X1", "-1", "-2"}, {"X2", "-1", "2"}}},
        {{"thirds", 1, {{1, "3"}, {2, "2"}, {3, "7"}}}, {}},
        {{"decimals", 1, {{1, "0.5"}, {2, "-0.3"}, {3, "2.25"}}}, {}},
        {{"far from 1", 1, {{1, "0.0007"}, {2, "12.5"}, {3, "98765"}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e.name);
        open(c.e);
        const Cells table = copied();
        expectAsShown(table);
        EXPECT_EQ(saved(), table);
        const long double a = typedIn(c.e.typed, 1), b = typedIn(c.e.typed, 2), k = typedIn(c.e.typed, 3);
        const long double re = -b / (2 * a), im = std::sqrt(4 * a * k - b * b) / (2 * a);
        std::vector<std::vector<std::string>> roots;
        for (const auto& row : table) {
            ASSERT_EQ(row.size(), 3u);
            if (row[0] == "X1" || row[0] == "X2")
                roots.push_back(row);
        }
        ASSERT_EQ(roots.size(), 2u);
        if (!c.rows.empty()) {
            EXPECT_EQ(roots, c.rows);
        }
        for (size_t j = 0; j < 2; ++j) {
            const long double sign = j == 0 ? 1 : -1;
            EXPECT_TRUE(nearestTo(roots[j][1], re)) << j;
            EXPECT_TRUE(nearestTo(roots[j][2], sign * im)) << j;
            const std::complex<long double> z(std::stold(roots[j][1]), std::stold(roots[j][2]));
            const long double size = std::abs(a * z * z) + std::abs(b * z) + std::abs(k);
            EXPECT_LE(std::abs(a * z * z + b * z + k), 1e-15L * size) << j;
        }
        d.click(w().cmdDel);
    }
    EXPECT_TRUE(d.messages().empty());
}

// A cubic with one real root and a complex pair shows the real root alone: so does its table,
// the root nearest to the one Cardano's formula gives, with no imaginary part anywhere.
TEST_F(EquationFigures, ACubicWithAComplexPairGoesOutWithItsRealRoot)
{
    const Equation cases[] = {
        {"no extrema", 2, {{1, "1"}, {3, "1"}, {4, "1"}}},
        {"both extrema above the axis", 2, {{1, "1"}, {3, "-3"}, {4, "3"}}},
        {"a < 0, decimals", 2, {{1, "-2"}, {2, "0.5"}, {3, "-1.25"}, {4, "7"}}},
        {"a root at 0", 2, {{1, "1"}, {2, "1"}, {3, "1"}}},
    };
    for (const Equation& e : cases) {
        SCOPED_TRACE(e.name);
        open(e);
        const Cells table = copied();
        expectAsShown(table);
        const auto k = [&](int n) { return typedIn(e.typed, n); };
        const Roots real = cubicRoots(k(1), k(2), k(3), k(4));
        ASSERT_EQ(real.size(), 1u);
        ASSERT_TRUE(valueOf(table, "X1"));
        EXPECT_TRUE(nearestTo(*valueOf(table, "X1"), real[0]));
        EXPECT_EQ(valueOf(table, "X2"), std::nullopt);
        EXPECT_EQ(valueOf(table, "X3"), std::nullopt);
        for (size_t r = 1; r < table.size(); ++r) {
            EXPECT_EQ(table[r].at(2), "") << table[r][0];
        }
        d.click(w().cmdDel);
    }
}

// Random quadratics and systems of whole numbers: every digit of each answer goes out.
class RandomFigures : public testsupport::Seeded<EquationFigures> {};

TEST_P(RandomFigures, RandomEquationsGoOutAtEveryDigit)
{
    std::mt19937 rng(GetParam());
    auto coefficient = [&](long lo, long hi) {
        long v = 0;
        while (v == 0)
            v = testsupport::uniformInt(rng, lo, hi);
        return v;
    };
    for (int round = 0; round < testsupport::actions(6); ++round) {
        const int k = round % 2 == 0 ? 1 : testsupport::uniformInt(rng, 3, 4);
        std::vector<std::string> texts;
        const int boxes = k == 1 ? 3 : k == 3 ? 7 : 12;
        for (int n = 1; n <= boxes; ++n)
            texts.push_back(std::to_string(coefficient(-999, 999)));
        Typed typed;
        for (int n = 1; n <= boxes; ++n)
            if (k != 3 || n % 4 != 0)
                typed.push_back({n, texts[n - 1].c_str()});
        SCOPED_TRACE(::testing::Message() << "round " << round << " kind " << k);
        if (k != w().EqnKind)
            kind(k);
        enter(typed);
        solve();
        const Cells table = copied();
        expectAsShown(table);
        const auto c = [&](int n) { return typedIn(typed, n); };
        Roots truth;
        if (k == 1) {
            truth = quadraticRoots(c(1), c(2), c(3));
        } else if (k == 3) {
            if (c(1) * c(6) - c(2) * c(5) != 0)
                truth = solveSystem({{c(1), c(2), c(3)}, {c(5), c(6), c(7)}});
        } else {
            const long double m[3][3] = {{c(1), c(2), c(3)}, {c(5), c(6), c(7)}, {c(9), c(10), c(11)}};
            if (det3(m) != 0)
                truth = solveSystem({{c(1), c(2), c(3), c(4)}, {c(5), c(6), c(7), c(8)}, {c(9), c(10), c(11), c(12)}});
        }
        std::vector<std::string> out = answers(table);
        if (k == 1)
            std::sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) { return std::stod(x) < std::stod(y); });
        ASSERT_EQ(out.size(), truth.size());
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(nearestTo(out[i], truth[i])) << i;
        d.click(w().cmdDel);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFigures, testsupport::seeds(), testsupport::seedName);

// The table is on every box and answer, on Solve and Graph, and reached from the keyboard:
// Shift+F10 and the Menu key on a box, Ctrl+C where nothing in the box is selected. A box
// still being typed in gives what it holds. The graph view gives its picture instead, and
// nothing takes a paste.
TEST_F(EquationFigures, TheTableIsReachedFromEveryBoxAndAnswerByMouseAndKeys)
{
    open({"", 1, {{1, "1"}, {2, "-3"}, {3, "2"}}});
    std::vector<ui::Control*> showing = {&w().cmdCalc, &w().cmdGraph, &w().fmData, &w().fmAns};
    for (int n = 1; n <= 3; ++n)
        showing.push_back(&box(n));
    for (int i = 0; i <= 3; ++i) {
        showing.push_back(&w().lblAns[i]);
        showing.push_back(&w().lblABS[i]);
    }
    const std::string expected = "Item\tValue\tImaginary part\nEquation\taX\u00b2 + bX + c = 0\t\n"
                                 "a\t1\t\nb\t-3\t\nc\t2\t\nX1\t2\t\nX2\t1\t\nD\t1\t\nNote\t2 different Real Numbers\t\n";
    for (ui::Control* c : showing) {
        SCOPED_TRACE(c->name());
        d.clipboard.text.clear();
        EXPECT_TRUE(d.menu(*c, "Copy table"));
        EXPECT_EQ(d.clipboard.text, expected);
    }
    for (const ui::Control* c : w().controls())
        if (c->offer()) {
            EXPECT_TRUE(c->offer()->table || c->offer()->picture) << c->name();
            EXPECT_FALSE(c->offer()->paste) << c->name();
        }

    // From the keyboard on a box being typed in.
    d.type(box(2), "-5");
    ASSERT_TRUE(box(2).hasFocus());
    d.clipboard.text.clear();
    d.shownNow.menuChoices.push_back("Copy table");
    d.keyDown(w(), ui::keys::F10, ui::keys::ShiftMask);
    EXPECT_EQ(parseTsv(d.clipboard.text).at(3), (std::vector<std::string>{"b", "-5", ""}));
    d.clipboard.text.clear();
    d.shownNow.menuChoices.push_back("Copy table");
    d.keyDown(w(), ui::keys::Menu);
    EXPECT_EQ(parseTsv(d.clipboard.text).at(3), (std::vector<std::string>{"b", "-5", ""}));
    d.clipboard.text.clear();
    box(2).SelLength = 0;
    d.keyDown(w(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(parseTsv(d.clipboard.text).at(3), (std::vector<std::string>{"b", "-5", ""}));
    // Selected text in the box is the box's own to copy.
    d.clipboard.text.clear();
    box(2).SelStart = 0;
    box(2).SelLength = 2;
    d.keyDown(w(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(d.clipboard.text.find("Item"), std::string::npos);

    // Leaving the box changes the coefficient: the answers go, and so do their rows.
    d.focus(w().cmdCalc);
    d.clipboard.text.clear();
    d.keyDown(w(), ui::keys::C, ui::keys::CtrlMask);
    EXPECT_EQ(parseTsv(d.clipboard.text), (Cells{{"Item", "Value", "Imaginary part"},
                                                  {"Equation", "aX\u00b2 + bX + c = 0", ""},
                                                  {"a", "1", ""},
                                                  {"b", "-5", ""},
                                                  {"c", "2", ""}}));

    // A multi-value paste into a box is no table paste here.
    d.clipboard.text = "1\t2\n3\n";
    EXPECT_FALSE(d.menu(box(1), "Paste values"));
    EXPECT_TRUE(d.messages().empty());
}

// ---- The graph ----

class GraphFigures : public EquationFigures {
protected:
    // Every line and point of the page, end to end, with its colour: what two pages are
    // compared by.
    static std::vector<std::array<double, 5>> drawing(const ui::Page& page)
    {
        std::vector<std::array<double, 5>> out;
        for (const ui::DrawOp& op : testsupport::oneByOne(page)) {
            if (const auto* l = std::get_if<ui::LineOp>(&op))
                out.push_back({l->x1, l->y1, l->x2, l->y2, double(l->color)});
            else if (const auto* p = std::get_if<ui::PointOp>(&op))
                out.push_back({p->x, p->y, p->x, p->y, double(p->color)});
        }
        return out;
    }
    // The picture copied with Ctrl+C from the focused Return, and the same by the menu of
    // another button on the view.
    ui::Picture copiedPicture()
    {
        EXPECT_TRUE(w().cmdReturn.hasFocus());
        const size_t before = d.pictures.copied.size();
        d.keyDown(w(), ui::keys::C, ui::keys::CtrlMask);
        EXPECT_TRUE(d.menu(w().cmdZoom[0], "Copy picture"));
        EXPECT_EQ(d.shownNow.menus.empty() ? std::vector<std::string>{} : d.shownNow.menus.back(),
                  (std::vector<std::string>{"Copy picture", "Save picture\u2026"}));
        if (d.pictures.copied.size() != before + 2) {
            ADD_FAILURE() << "the picture was not copied both ways";
            return {};
        }
        EXPECT_EQ(drawing(d.pictures.copied.back().page), drawing(d.pictures.copied[d.pictures.copied.size() - 2].page));
        return d.pictures.copied.back();
    }
    static bool holdsText(const ui::Picture& p, const std::string& caption)
    {
        for (const ui::DrawOp& op : p.page)
            if (const auto* t = std::get_if<ui::TextOp>(&op); t && squeezed(t->text) == squeezed(caption))
                return true;
        return false;
    }
    static std::vector<double> circleColumns(const ui::Picture& p, ui::Color color)
    {
        std::vector<double> out;
        for (const ui::DrawOp& op : p.page)
            if (const auto* c = std::get_if<ui::CircleOp>(&op); c && c->color == color)
                out.push_back(c->x);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The curve on the picture is the true curve at the window's view, cut at the panel's edges;
// the roots are ringed at their columns worked out here; the axes, the guide and the
// captions stand on it as on screen. Saved as PNG and SVG, the same picture goes out.
TEST_F(GraphFigures, TheGraphGoesOutWithTheCurveWhereTheWindowDrawsIt)
{
    const Equation cases[] = {
        {"quadratic", 1, {{1, "2"}, {2, "-7"}, {3, "3"}}},
        {"cubic", 2, {{1, "1"}, {3, "-3"}, {4, "1"}}},
    };
    for (const Equation& e : cases) {
        SCOPED_TRACE(e.name);
        open(e);
        d.click(w().cmdGraph);
        ASSERT_TRUE(w().picGraph.Visible());
        const ui::Picture p = copiedPicture();
        EXPECT_EQ(p.name, "Equation graph");
        EXPECT_EQ(p.width, 6855);
        EXPECT_EQ(p.height, 6770);
        EXPECT_EQ(p.background, w().picGraph.BackColor());

        const auto k = [&](int n) { return typedIn(e.typed, n); };
        eqtest::TrueCurve f{{0, 0, 0, 0}, static_cast<long double>(w().OriginX), w().OriginY, w().ScaleX,
                            e.kind == 2 ? w().ScaleY : w().ScaleX};
        for (int n = 1; n <= (e.kind == 2 ? 4 : 3); ++n)
            f.k[e.kind == 2 ? n - 1 : n] = k(n);
        const eqtest::CurveReport r =
            eqtest::checkClippedCurve(p.page, Red, f, {0, 6700, e.kind == 2 ? 11 : 33, 6700});
        EXPECT_EQ(r.fault, "");
        EXPECT_GT(r.strokes, 1000);

        const Roots roots = e.kind == 2 ? cubicRoots(k(1), k(2), k(3), k(4)) : quadraticRoots(k(1), k(2), k(3));
        const std::vector<double> ringed = circleColumns(p, Blue);
        ASSERT_EQ(ringed.size(), roots.size());
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(ringed[i], w().OriginX + w().ScaleX * roots[i], 0.5);

        // The axes at the origin, and the captions as the screen shows them.
        bool xAxis = false;
        for (const ui::DrawOp& op : p.page)
            if (const auto* l = std::get_if<ui::LineOp>(&op);
                l && l->y1 == l->y2 && std::abs(l->y1 - w().OriginY) <= 0.5 && l->x2 - l->x1 > 6000)
                xAxis = true;
        EXPECT_TRUE(xAxis);
        for (int i = 0; i <= 3; ++i)
            if (w().lblFx[i].Visible() && !w().lblFx[i].Caption().empty()) {
                EXPECT_TRUE(holdsText(p, w().lblFx[i].Caption())) << w().lblFx[i].Caption();
            }
        EXPECT_TRUE(holdsText(p, "x"));
        EXPECT_TRUE(holdsText(p, "y"));
        // The view's buttons are no part of it.
        EXPECT_FALSE(holdsText(p, "Zoom +"));
        EXPECT_FALSE(holdsText(p, "Return"));

        for (const char* ending : {".png", ".svg"}) {
            const TempFile file(ending);
            d.files.answers.push_back(file.path.string());
            ASSERT_TRUE(d.menu(w().picGraph, "Save picture\u2026"));
            EXPECT_EQ(d.files.requests.back().suggestedName, "Equation graph " + testsupport::today() + ".png");
            ASSERT_FALSE(d.pictures.saved.empty());
            EXPECT_EQ(d.pictures.saved.back().path, file.path.string());
            EXPECT_EQ(d.pictures.saved.back().format,
                      std::string(ending) == ".svg" ? ui::PictureFormat::Svg : ui::PictureFormat::Png);
            EXPECT_EQ(drawing(d.pictures.saved.back().picture.page), drawing(p.page));
        }
        d.click(w().cmdReturn);
        d.click(w().cmdDel);
    }
    EXPECT_TRUE(d.messages().empty());
}

// A system's lines on the picture: each point of a line lies on its equation at the view's
// scale, and the guides cross at the solution worked out here.
TEST_F(GraphFigures, TheLinesOfASystemGoOutThroughTheirSolution)
{
    const Equation e{"two unknowns", 3, {{1, "1"}, {2, "2"}, {3, "4"}, {5, "3"}, {6, "-1"}, {7, "2"}}};
    open(e);
    d.click(w().cmdGraph);
    const ui::Picture p = copiedPicture();
    const Roots xy = solveSystem({{1, 2, 4}, {3, -1, 2}});
    const long double ox = w().OriginX, oy = w().OriginY, s = w().ScaleX;
    const struct {
        ui::Color color;
        long double a, b, c;
    } lines[] = {{Red, 1, 2, 4}, {Blue, 3, -1, 2}};
    for (const auto& line : lines) {
        int points = 0;
        for (const ui::DrawOp& op : testsupport::oneByOne(p.page))
            if (const auto* pt = std::get_if<ui::PointOp>(&op); pt && pt->color == line.color) {
                const long double x = (pt->x - ox) / s, y = (oy - pt->y) / s;
                EXPECT_NEAR(static_cast<double>(line.a * x + line.b * y - line.c), 0, 1e-9);
                ++points;
            }
        EXPECT_GT(points, 1000);
    }
    bool across = false, down = false;
    for (const ui::DrawOp& op : p.page)
        if (const auto* l = std::get_if<ui::LineOp>(&op)) {
            across = across || (l->y1 == l->y2 && std::abs(l->y1 - (oy - s * xy[1])) <= 0.5L);
            down = down || (l->x1 == l->x2 && std::abs(l->x1 - (ox + s * xy[0])) <= 0.5L);
        }
    EXPECT_TRUE(across);
    EXPECT_TRUE(down);
}

}  // namespace
