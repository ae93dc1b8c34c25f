// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The domain table of a formula in T, and the analysis that fills it from the formula's keys:
// the bounds of T, the singular points and the excluded intervals that its restricted keys
// impose. The root march, the tracer and the calculus aids read the table by its cells.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace calc::domain {

constexpr int Rows = 100;     // rows 0 to 99: row 0 the whole domain, the others one constraint each
constexpr int Columns = 6;    // columns 0 to 5
constexpr double Far = 1e33;  // no bound, no point, no interval
constexpr int Written = 2;    // the flag of a row in use

namespace col {
constexpr int Flag = 0;
constexpr int Low = 1;    // lower bound of T
constexpr int High = 2;   // upper bound of T
constexpr int Point = 3;  // a singular point
constexpr int From = 4;   // an excluded open interval, rows 80 to 99
constexpr int To = 5;
}  // namespace col

constexpr int FirstPointRow = 9;      // singular points count from row 9 on
constexpr int FirstIntervalRow = 80;  // excluded intervals from row 80 on

// One row's constraint; what it leaves at its default, it does not restrict.
struct Constraint {
    double low = -Far, high = Far, point = Far, from = Far, to = Far;
};

class Table {
public:
    Table() { clear(); }
    // Every row free: flag 0, lower bound -1E33, the other columns 1E33.
    void clear();
    // A cell; any cell outside the table reads as that of a free row.
    double operator()(int row, int column) const;
    // The readers' test: a row counts when its flag is above 1, row 0 when the domain is bounded.
    bool inUse(int row) const { return (*this)(row, col::Flag) > 1; }
    bool bounded() const { return inUse(0); }
    double lower() const { return (*this)(0, col::Low); }
    double upper() const { return (*this)(0, col::High); }

    // Puts a constraint in row 1 to 99 with the flag of a row in use; any other row is refused,
    // and nothing is written.
    bool write(int row, const Constraint& c);
    // Row 0 from the rows in use: the greatest lower and the smallest upper bound, after each
    // row's bounds and interval ends are put in order. True when the bounds cross.
    bool merge();
    // The whole domain of a demonstration curve whose keys no analysis reads (curves 37 to 41),
    // the constraints of an earlier formula cleared. False, changing nothing, for other curves.
    bool preset(double demoNumber);

private:
    std::array<std::array<double, Columns>, Rows> cells_{};
};

// The angle unit, Hyp and Arc as a trigonometric key finds them.
struct TrigModes {
    bool degrees = true;
    bool hyp = false;
    bool arc = false;
};

// What the analysis asks of the calculator: replays of parts of the analysed key log.
struct Replays {
    // A fresh calculation with T at t: the codes at positions first to last (none when first is
    // past last), then "=" when `equals`. Returns the display's value.
    std::function<double(int first, int last, double t, bool equals)> span;
    // Runs the codes at positions 0 to end - 1 on the calculation in hand; the modes they leave.
    std::function<TrigModes(int end)> modesBefore;
};

// One analysis of one key log. Each argument of a restricted key is taken as the line a·T + b
// through its values at T = 0 and T = ±1; each kind of key fills its own rows.
class Analysis {
public:
    // `codes` is the key log, its header first; big13 and eps11 are the calculator's 1E13 and 1E-11.
    Analysis(Table& table, std::vector<int16_t> codes, Replays replays, double big13, double eps11);
    // Clears the table, scans the keys and merges the bounds: true when no T is left.
    bool run();

private:
    void scanDivisionsAndLogs();  // division, 1/x, square root, LogxY, ln, log: rows 10 to 44
    void scanPowersAndRoots();  // powers and roots: rows 50 to 69
    void scanTrigKeys();  // the trigonometric keys: rows 80 to 99
    void scanTrigKey(const TrigModes& modes);
    void argumentBefore();  // the argument before the key at DomScanPos
    void argumentAfter();   // the argument after it

    int16_t code(int p) const;  // -1 outside the log
    int next(int from, bool (*isStop)(int16_t)) const;  // position of the first stop, else the last
    void line(double a, double b, double probe);
    // The bracket's tokens between `open` and `close` at T = 0 and at T = ArgProbeT.
    void reduceBracket(int open, int close);
    // Walks from `from` by `step` to the nearest `bracket`, noting each T met; its position or -1.
    int walkTo(int from, int step, int16_t bracket);
    // From the argument's value s at its near end, to `far` (a limit on a·T) at its other end.
    void ray(double s, double far);
    // The argument from lo to hi.
    void between(double lo, double hi);
    void wide(double limit);  // -limit/a and limit/a, the merge orders them
    double at(double s) const { return (s - ArgAtZero) / ArgSlope; }  // the T where the argument is s
    void writeRow(double point = Far, double from = Far, double to = Far);

    Table& table_;
    std::vector<int16_t> codes_;
    Replays replays_;
    double big13_, eps11_;
    int last_;  // position of the log's last code

    int DomScanPos = 0;
    int DomRow = 0;
    double DomLow = -Far, DomHigh = Far;
    bool ArgLinear = false;
    double ArgSlope = 1;
    double ArgAtZero = 0;
    double ArgProbeT = 0;
    int ArgScanPos = 0;
    int ArgSkip = 0;
};

}  // namespace calc::domain
