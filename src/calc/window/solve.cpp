// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "solve" key and the solve of "=" at a new T: the window accepts the key and shows it is
// busy, the solve's work (solving.cpp) runs on a copy of the calculator's state off the window's
// thread, and the copy then becomes the window's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/palette.h"

namespace calc {

namespace {

const char* const NotAtDemo = "  Not Necessary at Demo ";
const char* const StillTyping = "  Indeterminate form Trouble  ";

// What a solve off the window's thread gives back: the state it leaves, and its messages with
// the face each came with.
struct Solved {
    CalcState state;
    struct Told {
        std::string text;
        KeypadFace face;
    };
    std::vector<Told> told;
};

}  // namespace

Solving KavoCalc::solvingHere()
{
    return Solving(*this, {onFormulaReplay, [this](const std::string& text) { MsgBox(text, ui::MsgIcon::Exclamation, text::Title); }});
}

void KavoCalc::solveOffThread(std::function<void(Solving&)> work, std::function<void()> then)
{
    desktop().work(
        *this,
        [state = CalcState(*this), replayed = onFormulaReplay, work = std::move(work)]() mutable {
            Solved solved{std::move(state), {}};
            Solving solving(solved.state, {replayed, [&solved](const std::string& text) {
                                               solved.told.push_back({text, solved.state.engine.faces()});
                                           }});
            work(solving);
            return solved;
        },
        [this, then = std::move(then)](Solved solved) {
            const EngineAction action(*this);
            static_cast<CalcState&>(*this) = std::move(solved.state);
            for (Solved::Told& told : solved.told) {
                showFace(told.face);
                Form::MsgBox(told.text, ui::MsgIcon::Exclamation, text::Title);
            }
            then();
        });
}

// The solver's steps that the window and its tests run themselves, each as one action.
void KavoCalc::analyseDomain() { act([this](KeyEngine&) { solvingHere().analyseDomain(); }); }
void KavoCalc::writeAnswer() { act([this](KeyEngine&) { solvingHere().writeAnswer(); }); }
void KavoCalc::countAnswer() { act([this](KeyEngine&) { solvingHere().countAnswer(); }); }
void KavoCalc::placeAnswers() { act([this](KeyEngine&) { solvingHere().placeAnswers(); }); }

void KavoCalc::cmdTsolve_Click()
{
    const EngineAction action(*this);
    // The solve's own messages show in any state.
    const auto refuse = [this](const char* why) { MsgBox(why, ui::MsgIcon::Exclamation, text::Title); };
    if (engine.state().EntryIndex == static_cast<int16_t>(WorkingRow)) {
        refuse(NotAtDemo);
        return;
    }
    const int16_t stored = engine.takeEntryState();
    if (stored == eqn::Typing) {
        refuse(StillTyping);
        return;
    }
    if (stored < eqn::Complete)
        return;

    solver.AutoSolved = false;
    engine.startSolve();
    if (engine.state().EntryIndex == 0) {
        reviewEntry(1);  // the newest saved formula
        engine.useEntry(static_cast<size_t>(std::max(engine.faces().ScrForm.Value(), 0)));
    }
    engine.copyEntryKeys(static_cast<size_t>(std::clamp<int>(engine.state().EntryIndex, 0, EntryRows - 1)));

    showBusy(true);
    solveOffThread([](Solving& s) { s.solveEntry(); }, [this] { showBusy(false); });
}

void KavoCalc::solveAtNewT(const SolveRequest& solve)
{
    const Solving::NewT kind = Solving::newTSolve(engine, solve.row, solve.f);
    if (kind == Solving::NewT::None) {
        act(&KeyEngine::solveFinished);
        return;
    }
    // The polish may scan thousands of values of T, the bisection as many, and settling even a
    // root found at the new T itself reads up to a hundred.
    showBusy(true);
    solveOffThread([solve, kind](Solving& s) { s.solveAtNewT(solve.row, solve.f, kind); },
                   [this] {
                       showBusy(false);
                       act(&KeyEngine::solveFinished);
                   });
}

}  // namespace calc
