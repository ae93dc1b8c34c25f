// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the solver and the graph page keep between their keys, beside the calculator's record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/solver/domain_table.h"
#include "numeric/variant.h"

namespace calc {

// Where a solve stands with the root in RootT.
enum class SolvePhase : uint8_t {
    Searching,  // no root waits to be registered
    RootFound,  // the root in RootT waits to be registered
    Flat,       // the third flat stretch in a row ended the direction; no root waits
    // A root turned up after a flat end: none is registered until the phase is reset.
    Blocked,
};

// A root being pinned down: the bracket handed to the bisection, the polish's candidate and
// the root found. The bracketing and polishing work on this part alone.
struct RootState {
    SolvePhase Phase = SolvePhase::Searching;  // a failed silent evaluation resets it
    double TracePrevT = 0, TracePrevY = 0, TraceNextT = 0, TraceNextY = 0;
    int CrossCount = 0;  // bisections since the solve cleared it
    double PolishT = 0;
    double RootT = 0, RootY = 0;
    // One unit of the last digit of RootT that f's values vouch for; 0 where nothing was told.
    // Roots closer than this are one root.
    double RootSpread = 0;

    bool rootWaits() const { return Phase == SolvePhase::RootFound; }
    // A root found: it waits, unless a flat end blocks it.
    void foundRoot()
    {
        Phase = Phase == SolvePhase::Flat || Phase == SolvePhase::Blocked ? SolvePhase::Blocked : SolvePhase::RootFound;
    }
    void resetPhase() { Phase = SolvePhase::Searching; }
};

// The march of a solve over T, and its continuation over flat stretches.
struct MarchState : RootState {
    double TraceStep = 0;  // the base step; its sign is the direction
    int TraceCount = 0;    // steps since the direction started or its last registered root
    double TraceBackT = 0, TraceBackY = 0;  // the point before TracePrevT
    double StartY = 0;      // f at the start value
    bool StepBroken = false;  // the last step went over a singular point or an excluded interval
    int16_t BreakCount = 0;   // such steps in the direction
    int ModeCount = 0;        // continuations in the direction
    int PrecisionRuns = 0;    // flat stretches in a row
};

constexpr int MaxAnswers = 11;      // answers kept with an entry
constexpr int MaxSolveAnswers = 23; // roots registered by one solve

struct SolverState : MarchState {
    bool AutoSolved = false;  // the root being registered comes from the solve of "="
    bool AnswerDup = false;   // the last root written duplicates an answer of the entry
    int16_t AnswerCount = 0;  // roots registered by the solve in hand
    std::array<double, MaxSolveAnswers + 1> AnswerList{};  // elements 1 to 23
    std::string AnswerCaption;
    std::string AnswerFormula;  // the formula line when "=" last found a root by itself
    numeric::Variant AnswerMem;  // the root memory the solve in hand fills next, which CA resets
    std::vector<int> StoredIn;   // the memories roots went to since the window last told them
    domain::Table DomainTable;  // the domain of the formula last analysed
    int16_t MarchDomainErrors = 0;  // raised by f's keys in the march's evaluations
};

// The gallery's tables: row K is curve K (1 to 41); rows 0 and 42 to 44 hold none.
constexpr int DemoRows = 45;
constexpr int DemoTokenColumns = 100;
constexpr int DemoTableColumns = 13;

struct GraphState {
    // The graph in hand: 0 an entry's own, 2 the gallery's curve, 5 the histogram mode's quartic.
    numeric::Variant GraphMode;
    numeric::Variant GraphScale, GraphOriginX;  // twips per unit of T, and where T is 0
    numeric::Variant GraphShown;                // 5 while the page shows
    numeric::Variant DemoNumber;                // the gallery's curve in hand
    numeric::Variant DemoCount;
    int16_t GraphToPrinter = 0;  // -1 while the graph is printed
    numeric::Variant GraphOriginY, GraphEntry;
    int16_t DemoPass = 137;  // the half of the unit circle being traced
    numeric::Variant DemoDirection;
    // annotateGraph puts the unit square's corners in SegX1..SegY2; what the last traced direction
    // left stays in the march's fields, which the tracer shares.
    double SegX1 = 0, SegY1 = 0, SegX2 = 0, SegY2 = 0;
    // Column 0 the index of the last token after a log's three header codes, then the tokens.
    std::array<std::array<int16_t, DemoTokenColumns>, DemoRows> DemoTokens{};
    // Column 1 the caption, 2 the start value of T, 3 the number of roots, 4 on the roots.
    std::array<std::array<numeric::Variant, DemoTableColumns>, DemoRows> DemoTable;
};

}  // namespace calc
