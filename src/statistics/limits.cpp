// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Last box and the two limit boxes: validated and stored as typed; a change empties the
// results until the next calculation.
#include <algorithm>

#include "numeric/numeric.h"
#include "statistics/entry.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"

namespace statistics {

void frmStatistics::txtAim_GotFocus(int Index)
{
    StatsCurrent = false;
    txtAim[Index].setBackColor(color::Editing);
    OldAimText = AimText[Index];
}

void frmStatistics::txtAim_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != ui::keys::Return)
        return;
    txtAim[Index].setBackColor(color::Cell);
    if (Index < 3)
        txtAim[Index + 1].SetFocus();
    else
        cmdCalc.SetFocus();
}

void frmStatistics::txtAim_LostFocus(int Index)
{
    ui::TextBox& box = txtAim[Index];
    box.setBackColor(color::Aim);
    if (blanksOnly(box.Text()))
        box.setText("");
    const std::string typed = box.Text();
    if (!typed.empty()) {
        const Entry entry = checkEntry(typed);
        if (entry.verdict == Entry::NotNumeric)
            return refuseAim(Index, text::NumberOnly, true);
        if (entry.verdict == Entry::TooManyDecimals)
            return refuseAim(Index, text::TooManyDecimals, true);
        if (entry.verdict == Entry::TooLong)
            return refuseAim(Index, text::TooLong, true);
        const double x = entry.value;
        if (Index == 1) {
            // A refused Last is never stored, so Last never leaves a datum out of the sums.
            if (x != numeric::Int(x))
                return refuseAim(Index, text::MustBeInteger, false);
            if (x > MaxData || x < DataCount)
                return refuseAim(Index, text::LastRange, false);
            PubEndData();
            if (x < LastFilled)
                return refuseAim(Index, text::DataBeyond, false);
            const int m = std::max(0, static_cast<int>(numeric::Int((x - 19) / 5)));
            const int v = scrFive.Value();
            scrFive.setValue(0);
            scrFive.setMax(m);
            scrFive.setValue(std::min(v, m));
        }
        AimValue[Index] = x;
        AimText[Index] = typed;
    } else if (Index == 1) {
        // An empty Last counts every cell up to the last datum, and at least Count.
        PubEndData();
        if (LastFilled > DataCount) {
            showLast(LastFilled);
        } else {
            AimValue[1] = DataCount;
            AimText[1] = lblDDD[0].Caption();
            box.setText(AimText[1]);
        }
    } else {
        AimValue[Index] = 0;
        AimText[Index] = "";
    }
    if (AimText[Index] != OldAimText)
        clearResults();
}

// The box empties and takes the focus back; the accepted value stays as it was.
void frmStatistics::refuseAim(int Index, const char* message, bool marked)
{
    if (marked)
        txtAim[Index].setBackColor(color::Editing);
    MsgBox(message, ui::MsgIcon::Exclamation, text::ErrorTitle);
    txtAim[Index].setText("");
    txtAim[Index].SetFocus();
}

}  // namespace statistics
