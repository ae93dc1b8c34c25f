// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "solve" key and the solve of "=" at a new T: the window accepts the key and shows it is
// busy, the solve's work (solving.cpp) runs off the window's thread on a copy of the calculator's
// state as it stood, and what the work changed then becomes the window's.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "calc/window/kavocalc.h"
#include "calc/messages.h"
#include "calc/palette.h"
#include "kept/fields.h"
#include "kept/merge.h"

namespace calc {

namespace {

const char* const NotAtDemo = "  Not Necessary at Demo ";
const char* const StillTyping = "  Indeterminate form Trouble  ";

// What a solve off the window's thread gives back: the state it started from, which nobody
// changes, and the copy it worked on; its messages with the face each came with; the formula's
// replays it made.
struct Solved {
    std::shared_ptr<const CalcState> before;
    CalcState after;
    struct Told {
        std::string text;
        KeypadFace face;
    };
    std::vector<Told> told;
    long replays = 0;
};

// The figures of the user's work (KeyEngine::keptShape) that changed in the window while the
// job ran (`now` against `before`: taken from another copy of the program) and that the job left
// as they were: a record of them as `now` holds them, to be taken again once the job's engine
// is the window's. None when there is none. A figure the job changed too is the job's: it is
// this copy's latest work on it, and what the job shows (a root's memory, a formula's answers)
// speaks of it.
std::optional<kept::Tree> takenMeanwhile(const KeyEngine& before, const KeyEngine& now, const KeyEngine& after)
{
    if (now.state() == before.state())
        return std::nullopt;
    const kept::Shape shape = KeyEngine::keptShape();
    const auto figures = [&shape](const KeyEngine& engine, const std::set<std::string>* keys = nullptr) {
        KeyEngine e = engine;  // the visit serves to take as well, so it asks for an engine it may change
        kept::Tree record = kept::Tree::object();
        kept::Fields written(record, keys);
        e.keepFields(written);
        return record;
    };
    const kept::FieldValues base = kept::fieldsOf(shape, figures(before));
    const kept::FieldValues mine = kept::fieldsOf(shape, figures(now));
    const kept::FieldValues jobs = kept::fieldsOf(shape, figures(after));
    kept::FieldValues taken;
    std::set<std::string> keys;
    for (const kept::Unit& u : kept::unitsOf(shape)) {
        if (u.rest || kept::unitOf(mine, u) == kept::unitOf(base, u) || !(kept::unitOf(jobs, u) == kept::unitOf(base, u)))
            continue;
        taken = kept::withUnit(std::move(taken), u, kept::unitOf(mine, u));
        keys.merge(kept::keysOf(shape, u));
    }
    if (keys.empty())
        return std::nullopt;
    return kept::withFields(shape, figures(after, &keys), taken);
}

}  // namespace

std::function<void()> KavoCalc::countedReplays(long& replays, std::stop_token stop)
{
    return [&replays, stop = std::move(stop)] {
        if (stop.stop_requested())
            throw ui::WorkStopped{};
        ++replays;
    };
}

Solving KavoCalc::solvingHere()
{
    return Solving(*this, {onFormulaReplay, [this](const std::string& text) { MsgBox(text, ui::MsgIcon::Exclamation, text::Title); }});
}

std::shared_ptr<const CalcState> KavoCalc::workInput()
{
    // What the engine gathered for the window so far is the window's to do.
    applyEngineOutcome();
    auto input = std::make_shared<CalcState>(*this);
    (void)input->takeWindowPart();
    return input;
}

void KavoCalc::tellReplays(long replays)
{
    for (long i = 0; i < replays && onFormulaReplay; ++i)
        onFormulaReplay();
}

void KavoCalc::solveOffThread(std::function<void(Solving&)> work, std::function<void()> then)
{
    desktop().work(
        *this,
        [input = workInput(), work = std::move(work)](std::stop_token stop) {
            Solved solved{input, *input, {}, 0};
            Solving solving(solved.after, {countedReplays(solved.replays, std::move(stop)), [&solved](const std::string& text) {
                                               solved.told.push_back({text, solved.after.engine.faces()});
                                           }});
            work(solving);
            return solved;
        },
        [this, then](Solved solved) {
            tellReplays(solved.replays);
            const EngineAction action(*this);
            std::optional<kept::Tree> taken = takenMeanwhile(solved.before->engine, engine, solved.after.engine);
            takeWork(std::move(solved.after));
            if (taken) {
                for (const bool taking : {false, true}) {
                    kept::Fields fields(*taken, taking, true);
                    keepFields(fields);
                }
                keptFieldsTaken();
            }
            for (Solved::Told& told : solved.told) {
                showFace(told.face);
                Form::MsgBox(told.text, ui::MsgIcon::Exclamation, text::Title);
            }
            then();
        },
        [this, then] {
            const EngineAction action(*this);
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
