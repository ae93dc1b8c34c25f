// The keyboard map: the window sees every character first (KeyPreview) and presses the key it
// stands for by calling that key's handler, whatever the button's state; the handler applies
// its own tests. The focus stays where the user put it; only "+" takes it to itself. The
// character itself then goes on to the control it was typed into: Enter and Space press it.
#include "calc/window/kavocalc.h"
#include "calc/operators.h"
#include "ui/input.h"

namespace calc {

namespace {
constexpr int CtrlC = 3;
constexpr int CtrlV = 22;
}  // namespace

void KavoCalc::Form_KeyPress(int& KeyAscii)
{
    // Enter or Space on a focused key is that key's click and nothing more: the preparation
    // of a typed key would end what the click continues (a T value being typed, Hyp, Arc).
    if (ui::input::pressesFocused(*this, KeyAscii))
        return;
    const EngineAction action(*this);
    // The preparation ends Hyp and Arc for any character; a key that then records nothing
    // leaves them armed, as the log that replays to the screen still holds them.
    const bool hyp = engine.HypOn, arc = engine.ArcOn;
    const CalcKeys before = (hyp || arc) ? engine.currentKeys() : CalcKeys{};
    engine.prepareKey();
    const int key = KeyAscii;
    if (key >= '0' && key <= '9') {
        Number_Click(key - '0');
    } else {
        // The keys that compute go through the formula's guard, as their buttons do.
        const auto computing = [this](int16_t code, const std::function<void()>& press) {
            typeFormulaKey(code, press);
        };
        const auto operatorKey = [&](int index) {
            computing(static_cast<int16_t>(token::FirstOperator + index), [this, index] { Operator_Click(index); });
        };
        switch (key) {
        case '+':
            operatorKey(op::Plus);
            // The graph page covers the keypad: the focus stays on the page, where it shows.
            if (Loaded() && !picGraph.Visible())
                Operator[op::Plus].SetFocus();
            break;
        case '-': operatorKey(op::Minus); break;
        case '=': operatorKey(op::Equals); break;
        case '*':
        case 'X':
        case 'x': operatorKey(op::Times); break;
        case '/': operatorKey(op::Divide); break;
        case '^': operatorKey(op::Power); break;
        case '.': cmdDeci_Click(); break;
        case 'S':
        case 's': Sign_Click(); break;
        case 'P':
        case 'p': Pipi_Click(); break;
        case '%': computing(token::Percent, [this] { Percent_Click(); }); break;
        case '!': computing(token::Factorial, [this] { nFac_Click(); }); break;
        case '(': cmdOpenP_Click(); break;
        case ')': computing(token::CloseParen, [this] { cmdCloseP_Click(); }); break;
        case ui::keys::Backspace:
        case 'B':
        case 'b':
        case 'D':
        case 'd': cmdBack_Click(); break;
        case 'C':
        case 'c':
        case 'N':
        case 'n': Cancel_Click(); break;
        case CtrlC: cmdCopy_Click(); break;
        case CtrlV: cmdPaste_Click(); break;
        default: break;
        }
    }
    if ((hyp || arc) && !engine.HypOn && !engine.ArcOn && engine.currentKeys() == before)
        engine.rearmHypArc(hyp, arc);
}

}  // namespace calc
