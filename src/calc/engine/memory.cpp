// The memory bank: 33 memories, four rows at a time with the higher number above. Store adds
// the display, "c" clears one, Recall is a key of the log; none but Recall records a code.
#include <algorithm>
#include <cmath>

#include "calc/engine/kavocalc.h"
#include "calc/messages.h"
#include "calc/operators.h"
#include "numeric/text.h"

namespace calc {

namespace {
const char* const ClearAllQuestion = "    Clear All Memories ?  ";
const char* const QuestionTitle = " Orlenta ";
}  // namespace

Variant& KavoCalc::memory(int m)
{
    return Memories[static_cast<size_t>(std::clamp(m, 1, MemoryCount))];
}

void KavoCalc::scrMem_Change()
{
    for (int i = 1; i <= 4; ++i) {
        const int slot = i + scrMem.Value();
        if (slot < 1 || slot > MemoryCount)
            continue;
        const std::string text = Memories[static_cast<size_t>(slot)].toString();
        auto& value = MMMout[static_cast<size_t>(i)];
        value.setFontSize(text.size() < 10 ? 12 : 10);
        value.setCaption(text.empty() ? "0" : text);
        MMMin[static_cast<size_t>(i)].setCaption(std::to_string(slot));
        ArgValue = slot % 7;
        const ui::Color back = ColorPalette[static_cast<size_t>(slot % 7)];
        MMMin[static_cast<size_t>(i)].setBackColor(back);
        MMMsub[static_cast<size_t>(i)].setBackColor(back);
    }
}

void KavoCalc::MMMin_Click(int Index)
{
    const int m = Index + scrMem.Value();
    const std::string& shown = Readout.Caption();
    if (shown.empty())
        return;
    const auto x = numeric::CDbl(shown);
    const double sum = memory(m).number() + x.value_or(0);
    // A display that is no number, or a sum beyond the Double range, leaves the memory as it was.
    if (!x || !std::isfinite(sum)) {
        if (!silent())
            message(x ? text::OverLimit : text::NotNumeric);
        return;
    }
    memory(m) = sum;
    scrMem_Change();
}

void KavoCalc::MMMsub_Click(int Index)
{
    const int m = Index + scrMem.Value();
    memory(m) = Variant::ofInteger(0);
    scrMem_Change();
}

void KavoCalc::MMMout_Click(int Index)
{
    leaveReview(false);
    if (!roomInLog())
        return;
    PubSettingB();
    const int m = std::clamp(Index + scrMem.Value(), 1, MemoryCount);
    // After "=" the recall starts a new calculation: its code goes into the new log, so that
    // Back and the review rebuild it with the memory's value.
    if (LevelLastOp[level()] == op::Equals)
        Cancel_Click();
    // The 0 a formula's operator types after it gives way to the memory, as it does to T.
    if (EqnState == eqn::Typing && dropLoneZero())
        LevelInput[level()] = "OPS";
    TokenCode = static_cast<int16_t>(token::FirstRecall - 1 + m);
    RecalledMemory = m;
    record(TokenCode);
    Variant& value = memory(m);
    if (value != 0)
        frameSlide.setVisible(false);
    if (LevelInput[level()] != "NUMS") {
        if (value != 0) {
            PubShow(Readout, value);
            PubLast();
        } else if (Readout.Caption() != "0") {
            setReadout("0");
        }
    } else if ((value != 0 || Readout.Caption() != "0") && !silent() && Readout.Caption() != value.toString()) {
        message(text::OperandHeld);
    }
    LevelInput[level()] = "NUMS";
}

void KavoCalc::recallMemory(int m)
{
    // The list scrolls so that a row shows the memory, then that row's Recall runs.
    m = std::clamp(m, 1, MemoryCount);
    const int top = m <= 4 ? 0 : m <= 31 ? m - 4 : 29;
    scrMem.setValue(top);
    MMMout_Click(m - top);
}

void KavoCalc::MMMclear_Click()
{
    bool any = false;
    for (int m = 1; m <= MemoryCount; ++m)
        any = any || memory(m) != 0;
    if (any && AskYesNo(ClearAllQuestion, QuestionTitle, ui::MsgIcon::None)) {
        for (int m = 1; m <= MemoryCount; ++m)
            memory(m) = Variant::ofInteger(0);
        for (int i = 1; i <= 4; ++i) {
            MMMout[static_cast<size_t>(i)].setFontSize(12);
            MMMout[static_cast<size_t>(i)].setCaption("0");
        }
    }
    scrMem.setValue(0);
}

void KavoCalc::cmdCoverScroll_Click() {}

}  // namespace calc
