// A saved formula is evaluated in a copy of the calculator's engine: on any state the user may
// have left, the evaluations that the solve, the graph page and the aids make change no field
// of the user's engine and no control of the window. They run on the thread that asks for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "calc_keys.h"
#include "support/seeds.h"

namespace {

using calc::KavoCalc;
using calc::KeyEngine;
using calctest::Session;
using Fields = std::map<std::string, std::string>;

std::string text(const numeric::Variant& v)
{
    return std::to_string(static_cast<int>(v.type())) + ":" + v.toString();
}

std::string text(const calc::Face& f)
{
    std::ostringstream os;
    os << '\'' << f.Caption() << "' " << f.Visible() << f.Enabled() << ' ' << f.ForeColor() << ' ' << f.BackColor()
       << ' ' << f.FontSize() << ' ' << f.Value();
    return os.str();
}

template <class T>
std::string text(const T& v)
{
    std::ostringstream os;
    if constexpr (std::is_enum_v<T>)
        os << static_cast<int>(v);
    else
        os << v;
    return os.str();
}

template <class T, size_t N>
void add(Fields& out, const std::string& name, const std::array<T, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        out[name + "(" + std::to_string(i) + ")"] = text(values[i]);
}

template <class T>
void add(Fields& out, const std::string& name, const T& value)
{
    out[name] = text(value);
}

// Every field of the engine that holds the user's work, by name.
Fields fieldsOf(const KeyEngine& e)
{
    Fields f;
    add(f, "ParenLevel", e.ParenLevel);
    add(f, "LevelSum", e.LevelSum);
    add(f, "LevelAddend", e.LevelAddend);
    add(f, "LevelPowLeft", e.LevelPowLeft);
    add(f, "LevelPowRight", e.LevelPowRight);
    add(f, "LevelAddLeft", e.LevelAddLeft);
    add(f, "LevelTermCount", e.LevelTermCount);
    add(f, "LevelInput", e.LevelInput);
    add(f, "LevelAddOp", e.LevelAddOp);
    add(f, "LevelShown", e.LevelShown);
    add(f, "LevelPowOp", e.LevelPowOp);
    add(f, "LevelLastOp", e.LevelLastOp);
    add(f, "LevelAddIndex", e.LevelAddIndex);
    add(f, "FuncShown", e.FuncShown);
    add(f, "DecimalTyped", e.DecimalTyped);
    add(f, "ValueLocked", e.ValueLocked);
    add(f, "ExpEntry", e.ExpEntry);
    add(f, "ArgValue", e.ArgValue);
    add(f, "RecalledMemory", e.RecalledMemory);
    add(f, "FormulaText", e.FormulaText);
    add(f, "Order", e.Order);
    add(f, "OrderCount", e.OrderCount);
    add(f, "Recording", e.Recording);
    add(f, "TokenCode", e.TokenCode);
    add(f, "Replaying", e.Replaying);
    add(f, "KeyCopy", e.KeyCopy);
    add(f, "DispatchToken", e.DispatchToken);
    add(f, "ReplayPos", e.ReplayPos);
    add(f, "EntryStartValue", e.EntryStartValue);
    add(f, "Memories", e.Memories);
    add(f, "PastePool", e.PastePool);
    add(f, "CalcText", e.CalcText);
    add(f, "CalcResult", e.CalcResult);
    add(f, "CalcColor", e.CalcColor);
    for (size_t r = 0; r < e.CalcLog.size(); ++r) {
        std::string keys = e.CalcLog[r].start + ":";
        for (int16_t c : e.CalcLog[r].codes)
            keys += std::to_string(c) + ",";
        for (const std::string& p : e.CalcLog[r].pasted)
            keys += p + ";";
        f["CalcLog(" + std::to_string(r) + ")"] = keys;
    }
    add(f, "LastOrderIndex", e.LastOrderIndex);
    for (size_t r = 0; r < e.EntryTable.size(); ++r)
        for (size_t c = 0; c < calc::LogSlots; ++c)
            f["EntryTable(" + std::to_string(r) + "," + std::to_string(c) + ")"] = text(e.EntryTable[r][c]);
    add(f, "EntryText", e.EntryText);
    add(f, "EntryIndex", e.EntryIndex);
    add(f, "SavedReadout", e.SavedReadout);
    add(f, "ReviewEqn", e.ReviewEqn);
    add(f, "LastEntry", e.LastEntry);
    add(f, "EquationText", e.EquationText);
    add(f, "DegreeMode", e.DegreeMode);
    add(f, "HypOn", e.HypOn);
    add(f, "ArcOn", e.ArcOn);
    add(f, "FractShown", e.FractShown);
    add(f, "OctalShown", e.OctalShown);
    add(f, "ColorIndex", e.ColorIndex);
    add(f, "ColorPending", e.ColorPending);
    add(f, "EqnState", e.EqnState);
    add(f, "EqnOpen", e.EqnOpen);
    add(f, "FormulaInput", e.FormulaInput);
    add(f, "TValueInput", e.TValueInput);
    add(f, "TValueSet", e.TValueSet);
    add(f, "InitialT", e.InitialT);
    add(f, "TValueShown", e.TValueShown);
    add(f, "EvalT", e.EvalT);
    add(f, "EvalError", e.EvalError);
    add(f, "DomainErrorCount", e.DomainErrorCount);
    add(f, "DomainBusy", e.DomainBusy);
    add(f, "AssistBusy", e.AssistBusy);
    add(f, "QuarticCoef", e.QuarticCoef);
    add(f, "GraphMode", e.GraphMode);
    add(f, "GraphScale", e.GraphScale);
    add(f, "GraphOriginX", e.GraphOriginX);
    add(f, "GraphShown", e.GraphShown);
    add(f, "DemoNumber", e.DemoNumber);
    add(f, "AnswerMem", e.AnswerMem);
    add(f, "cancels", e.cancels);
    add(f, "messages", e.messages.size());
    const calc::KeypadFace& k = e.face;
    for (const auto& [name, face] :
         std::initializer_list<std::pair<const char*, const calc::Face*>>{
             {"Readout", &k.Readout},     {"lblFormula", &k.lblFormula}, {"lblRead2", &k.lblRead2},
             {"txtKwal", &k.txtKwal},     {"txtCopy", &k.txtCopy},       {"txtScroll", &k.txtScroll},
             {"scrMem", &k.scrMem},       {"ScrForm", &k.ScrForm},       {"frameSlide", &k.frameSlide},
             {"frameRD", &k.frameRD},     {"frmEquation", &k.frmEquation}, {"cmdBack", &k.cmdBack},
             {"cmdOpenP", &k.cmdOpenP},   {"cmdCloseP", &k.cmdCloseP},   {"cmdDeci", &k.cmdDeci},
             {"cmdDelete", &k.cmdDelete}, {"cmdExp", &k.cmdExp},         {"CancelEntry", &k.CancelEntry},
             {"cmdDeg", &k.cmdDeg},       {"cmdRad", &k.cmdRad},         {"cmdRaDeg", &k.cmdRaDeg},
             {"cmdHyp", &k.cmdHyp},       {"cmdArc", &k.cmdArc},         {"cmdFract", &k.cmdFract},
             {"cmdOctal", &k.cmdOctal},   {"cmdGraph", &k.cmdGraph},     {"cmdPaste", &k.cmdPaste},
             {"cmdT", &k.cmdT},           {"cmdTcalcu", &k.cmdTcalcu},   {"cmdTform", &k.cmdTform},
             {"cmdTsolve", &k.cmdTsolve}, {"cmdTvalue", &k.cmdTvalue},   {"Percent", &k.Percent},
             {"Pipi", &k.Pipi},           {"Sign", &k.Sign},             {"nFac", &k.nFac},
             {"window", &k.window}})
        f["face " + std::string(name)] = text(*face);
    add(f, "face Number", k.Number);
    add(f, "face Operator", k.Operator);
    add(f, "face MMMin", k.MMMin);
    add(f, "face MMMout", k.MMMout);
    add(f, "face MMMsub", k.MMMsub);
    return f;
}

// Every control of the window as a user sees it.
Fields controlsOf(const KavoCalc& k)
{
    Fields f;
    for (const ui::Control* c : k.controls()) {
        const auto* bar = dynamic_cast<const ui::ScrollBar*>(c);
        std::ostringstream os;
        os << '\'' << c->Caption() << "' " << c->Visible() << c->Enabled() << ' ' << c->ForeColor() << ' '
           << c->BackColor() << ' ' << c->Left() << ',' << c->Top() << ' ' << c->Width() << 'x' << c->Height() << ' '
           << c->font().Size << ' ' << (bar ? bar->Value() : 0);
        f[c->name() + "(" + std::to_string(c->index()) + ")"] = os.str();
    }
    f["(window)"] = text(k.BackColor()) + " " + text(k.Width());
    return f;
}

void expectSame(const Fields& after, const Fields& before, const std::string& what)
{
    ASSERT_EQ(after.size(), before.size()) << what;
    for (const auto& [name, value] : before)
        EXPECT_EQ(after.at(name), value) << name << " after " << what;
}

// Keys a user may leave the calculator with: a calculation in hand, open parentheses, an
// armed Hyp or Arc, the other angle unit, a memory stored, a review scrolled.
const char* const UserKeys[] = {"1", "2", "7", ".", "+", "-", "X", "/", "(", ")", "sin", "cos", "x2", "sqrt", "1/x",
                                "M+1", "M+2", "MR1", "Hyp", "Arc", "Rad", "Deg", "+/-", "CA", "=", "pi", "ln"};

class EngineCopy : public ::testing::TestWithParam<unsigned> {
protected:
    // The formula typed in the angle unit the seed picks.
    void type(const char* formula)
    {
        s.press(random() % 2 ? "Rad" : "Deg");
        calctest::typeFormula(s, formula);
    }

    std::mt19937 random{GetParam()};
    Session s;
    KavoCalc& k = s.k();
};

TEST_P(EngineCopy, EvaluationsLeaveTheUsersEngineAndEveryControlAsTheyWere)
{
    // A formula that works for some T and fails for others (the root of a negative), then the
    // user's own work in hand.
    type("( T x2 - 2 ) sqrt + T sin / T");
    std::vector<std::string> keys;
    for (unsigned n = 5 + random() % 30; n > 0; --n)
        keys.emplace_back(UserKeys[random() % std::size(UserKeys)]);
    s.press(keys, calctest::Reach::Replay);
    s.d.dialogs.messages.clear();

    const Fields engine = fieldsOf(k);
    const Fields controls = controlsOf(k);
    std::string what;
    for (const std::string& key : keys)
        what += key + " ";

    // The silent evaluations of the solve, the graph tracer and the aids, at T inside and
    // outside the formula's domain.
    for (int i = 0; i < 20; ++i) {
        const double t = (static_cast<double>(random() % 2001) - 1000) / 100;
        (void)k.evaluate(1, t);
    }
    // The stand-in search of a formula being typed, and the domain analysis's replays.
    std::vector<int16_t> codes;
    for (int p = 0; p <= calc::lastCodePosition(k.EntryTable[1]); ++p)
        codes.push_back(calc::codeAt(k.EntryTable[1], p));
    (void)k.workingT(codes);
    KeyEngine analysis(k);
    analysis.EntryIndex = 1;
    analysis.EqnState = calc::eqn::Silent;
    (void)analysis.replaySpan(3, static_cast<int>(codes.size()) - 2, -3, true);
    analysis.replayUpTo(static_cast<int>(codes.size()));

    expectSame(fieldsOf(k), engine, what);
    expectSame(controlsOf(k), controls, what);
    EXPECT_TRUE(s.messages().empty()) << what;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineCopy, testsupport::seeds(), testsupport::seedName);

// The threads of this process, as the kernel lists them.
size_t threadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// An aid's numeric method, a drawing and a solve with its polish each ask for hundreds of values:
// none leaves a thread behind.
TEST(EvaluationThreads, AnAidADrawingAndASolveLeaveNoThreadBehind)
{
    Session s;
    KavoCalc& k = s.k();
    const size_t before = threadCount();
    ASSERT_GE(before, 1u);
    // e^(-T²) - 0.5 over 0..1 follows no standard form; its roots are ±√(ln 2).
    s.press("1 M+2 CA");
    calctest::typeFormula(s, "T x2 +/- e^x - 0.5");
    s.d.click(k.cmdAssist);
    s.d.click(k.cmdIntegral);
    ASSERT_EQ(k.FormCode, calc::NoForm);
    EXPECT_EQ(threadCount(), before) << "integral";
    s.d.click(k.cmdGraph);
    EXPECT_EQ(threadCount(), before) << "graph";
    s.d.click(k.cmdExitGraph);
    s.press("solve");
    ASSERT_EQ(k.EntryTable[1][calc::column::AnswerCount], 2);
    EXPECT_EQ(threadCount(), before) << "solve";
}

}  // namespace
