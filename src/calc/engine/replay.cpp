// Replaying key codes: Back replays the log but its last key; saved formulas are replayed
// at a value of T, thousands of times per solve, so the dispatcher does only what a key does.
#include "calc/engine/kavocalc.h"
#include "calc/operators.h"
#include "calc/palette.h"

namespace calc {

namespace {

// The codes of keys still to be built: T, the function keys, the memory recalls, Hyp and Arc of
// the demonstration curves, the pasted values and the demonstration functions.
bool keyToBuild(int16_t code)
{
    const bool functionKey = code >= 34 && code <= 59 && code != token::Degrees && code != token::Radians && code != 45;
    return code == token::T || functionKey || (code >= token::FirstRecall && code <= 93) || code == 97 ||
           code == 98 || (code >= 100 && code <= 134) || (code >= 137 && code <= 145);
}

}  // namespace

void KavoCalc::pubCola(int16_t code)
{
    DispatchToken = code;
    if (code >= 0 && code <= 9) {
        Number_Click(code);
        return;
    }
    if (code >= token::FirstOperator && code <= token::FirstOperator + op::Last) {
        Operator_Click(code - token::FirstOperator);
        return;
    }
    switch (code) {
    case token::Point: cmdDeci_Click(); break;
    case token::Sign: Sign_Click(); break;
    case token::Delete: cmdDelete_Click(); break;
    case token::Exp: cmdExp_Click(); break;
    case token::ClearEntry: CancelEntry_Click(); break;
    case token::CancelAll: Cancel_Click(); break;
    case token::OpenParen: cmdOpenP_Click(); break;
    case token::CloseParen: cmdCloseP_Click(); break;
    case token::Degrees: cmdDeg_Click(); break;
    case token::Radians: cmdRad_Click(); break;
    case token::KwalClick: txtKwal_Click(); break;
    case token::StartValue: PubZeroRead(); break;
    default:
        // A key not built yet fails the replay rather than letting it go on without the key;
        // a code that no key records does nothing.
        if (keyToBuild(code))
            EvalError = true;
        break;
    }
}

void KavoCalc::pubCOCAcola()
{
    bool failed = false;
    const auto& row = EntryTable[static_cast<size_t>(EntryIndex)];
    // A row holds its codes in columns 30 to 333.
    const int last = std::min(static_cast<int>(row[column::LastCode].number()), LogSlots - 1 - column::Log);
    for (int p = 0; p <= last; ++p) {
        ReplayPos = p;
        pubCola(static_cast<int16_t>(row[static_cast<size_t>(column::Log + p)].number()));
        failed = failed || EvalError;
    }
    if (failed)
        EvalError = true;
}

void KavoCalc::cmdBack_Click()
{
    Percent.setEnabled(true);
    setWidth(frameAssist.Visible() ? 12690 : 11640);
    HypOn = false;
    cmdHyp.setBackColor(palette::KeyGrey);
    frameRD.setVisible(true);
    ArcOn = false;
    cmdArc.setBackColor(palette::KeyGrey);
    Replaying = -1;
    if (OrderCount > 3) {
        const int n = OrderCount - 1;
        pubNewT();
        for (int i = 0; i <= n - 1; ++i) {
            pubCola(Order[static_cast<size_t>(i)]);
            OrderCount = static_cast<int16_t>(i + 1);
        }
        if (n == 3)
            cmdBack.setEnabled(false);
        if (Readout.Caption().empty())
            setReadout("0");
    } else {
        Cancel_Click();
    }
    Replaying = 0;
}

void KavoCalc::PubZeroRead()
{
    pubNewT();
    setReadout(EntryStartValue[static_cast<size_t>(EntryIndex)].toString());
}

}  // namespace calc
