// The answer registry: each root found is kept with its entry, ordered by how close f is to 0
// there, and the roots of a solve are stored in memories that hold 0 and named in the caption.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/window/kavocalc.h"
#include "numeric/text.h"

namespace calc {

namespace {

const char* const AtMemory = " 0 :   Ans T  at Mem  # ";          // found by "="
const char* const FromMemory = " 0 :   Ans T from Mem  # ";        // found by "solve"
const char* const FromMemoryFirst = " 0 :   Ans T  from Mem  # ";   // "solve" before any "=" found one
const char* const NoMemory = " 0 :   Ans T = ";                    // every memory holds a value
const char* const Infinite = " +-Infinity ?";
constexpr int FormulaGap = 19;  // blanks between the formula line and the caption of "="

constexpr size_t answerT(int j) { return static_cast<size_t>(2 * j - 1); }
constexpr size_t answerY(int j) { return static_cast<size_t>(2 * j); }

// Two roots agree when they are equal, within a relative 10^-14, or within one unit of the last
// digit that the root just found is sure of: they are one root then.
bool sameRoot(double root, double spread, double t)
{
    return t == root || std::abs(root / (root - t)) > 1e14 || std::abs(root - t) < 1.5 * spread;
}

}  // namespace

void KavoCalc::writeAnswer()
{
    const EngineAction action(*this);
    if (!solver.rootWaits())
        return;
    auto& row = engine.EntryTable[static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1))];
    const int n = std::clamp(static_cast<int>(row[column::AnswerCount].number()), 0, MaxAnswers);
    solver.AnswerDup = false;
    if (n == 0) {
        row[answerT(1)] = solver.RootT;
        row[answerY(1)] = solver.RootY;
        row[column::AnswerCount] = 1;
    } else {
        for (int j = 1; j <= n && !solver.AnswerDup; ++j) {
            solver.AnswerDup = sameRoot(solver.RootT, solver.RootSpread, row[answerT(j)].number());
        }
        if (!solver.AnswerDup) {
            int place = n + 1;
            for (int k = 1; k <= n; ++k) {
                if (std::abs(solver.RootY) <= std::abs(row[answerY(k)].number())) {
                    place = k;
                    break;
                }
            }
            // The answers from `place` on move up a place; one in the last place is lost.
            if (place <= MaxAnswers) {
                for (int j = std::min(n, MaxAnswers - 1); j >= place; --j) {
                    row[answerT(j + 1)] = row[answerT(j)];
                    row[answerY(j + 1)] = row[answerY(j)];
                }
                row[answerT(place)] = solver.RootT;
                row[answerY(place)] = solver.RootY;
            }
            if (n < MaxAnswers)
                row[column::AnswerCount] = n + 1;
        }
    }
    Variant y = solver.RootY;
    engine.showNumber(engine.face.Readout, y);
}

std::vector<int> KavoCalc::freeMemories(int n) const
{
    const auto holdsZero = [this](int m) { return engine.Memories[static_cast<size_t>(m)] == 0; };
    std::vector<int> found;
    for (int first = 1; first + n - 1 <= MemoryCount; ++first) {
        int m = first;
        while (m < first + n && holdsZero(m))
            ++m;
        if (m == first + n) {
            for (int j = first; j < first + n; ++j)
                found.push_back(j);
            return found;
        }
        first = m;  // no row of n starts before the memory that broke this one
    }
    for (int m = 1; m <= MemoryCount && static_cast<int>(found.size()) < n; ++m)
        if (holdsZero(m))
            found.push_back(m);
    return found;
}

// The root goes to memory m as the memory keys store the display: the list scrolls to show m,
// the row's "c" clears it and its store key adds the root's text.
void KavoCalc::storeRoot(int m, double root)
{
    const std::string shown = engine.face.Readout.Caption();
    const int top = m > 4 ? m - 4 : 0;
    engine.scrollMemories(top);
    act(&KeyEngine::MMMsub_Click, m - top);
    Variant value = root;
    engine.showNumber(engine.face.Readout, value);
    act(&KeyEngine::MMMin_Click, m - top);
    engine.setReadout(shown);
}

void KavoCalc::countAnswer()
{
    const EngineAction action(*this);
    roundRoot();
    if (solver.AnswerCount >= MaxSolveAnswers)
        return;
    const auto end = solver.AnswerList.begin() + 1 + solver.AnswerCount;
    if (std::any_of(solver.AnswerList.begin() + 1, end, [this](double t) { return sameRoot(solver.RootT, solver.RootSpread, t); })) {
        solver.RootSpread = 0;
        return;
    }
    ++solver.AnswerCount;
    solver.AnswerList[static_cast<size_t>(solver.AnswerCount)] = solver.RootT;
    if (solver.AutoSolved)
        placeAnswers();
    solver.resetPhase();
    solver.RootSpread = 0;  // the next root is settled afresh
}

// The roots go to their memories once the solve knows how many there are: a row of neighbours
// holding 0 then takes them all, and no value the user keeps is overwritten.
void KavoCalc::placeAnswers()
{
    const EngineAction action(*this);
    const int n = std::clamp<int>(solver.AnswerCount, 0, MaxSolveAnswers);
    if (n == 0)
        return;
    const std::vector<int> memories = freeMemories(n);
    engine.scrollMemories(0);
    for (size_t i = 0; i < memories.size(); ++i)
        storeRoot(memories[i], solver.AnswerList[i + 1]);

    const double first = solver.AnswerList[1];
    const std::string& text = engine.EntryText[static_cast<size_t>(std::clamp<int>(engine.EntryIndex, 0, EntryRows - 1))];
    std::string caption;
    if (solver.AutoSolved && !solver.AnswerFormula.empty())
        caption = solver.AnswerFormula + std::string(FormulaGap, ' ');
    caption += text;
    if (memories.empty()) {
        caption += NoMemory + numeric::CStr(first);
    } else {
        caption += (solver.AutoSolved ? AtMemory : solver.AnswerFormula.empty() ? FromMemoryFirst : FromMemory) +
                   std::to_string(memories.front());
        // Memories that are no row are each named.
        const bool row = memories.back() - memories.front() + 1 == n;
        for (size_t i = 1; !row && i < memories.size(); ++i)
            caption += ", " + std::to_string(memories[i]);
    }
    if (std::abs(first) > 1e33)
        caption += Infinite;
    solver.AnswerCaption = caption;
    engine.FormulaText = caption;
    engine.face.lblFormula.setCaption(caption);
}

}  // namespace calc
