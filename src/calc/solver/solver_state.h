// What the solver and the graph page keep between their keys, beside the calculator's record.
#pragma once

#include <cstdint>

#include "calc/solver/domain_table.h"
#include "numeric/variant.h"

namespace calc {

struct SolverState {
    float SolveStep = 0;  // the solve's progress; a failed silent evaluation sets it to 0
    numeric::Variant AnswerMem;
    numeric::Variant PrecisionRuns;
    bool AutoSolved = false;  // the root being registered comes from the solve of "="
    domain::Table DomainTable;  // the domain of the formula last analysed
};

struct GraphState {
    numeric::Variant GraphMode;
    numeric::Variant GraphScale, GraphOriginX;
    numeric::Variant GraphShown;
    numeric::Variant DemoCount, DemoNumber;
    int16_t GraphToPrinter = 0;  // -1 while the graph is printed
};

}  // namespace calc
