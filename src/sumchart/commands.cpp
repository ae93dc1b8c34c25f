// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's commands: Exit and Clear All after their questions, Clear 1, Copy of the
// bottom line and Ditto from the cell above.
#include "sumchart/KavoSum.h"
#include "sumchart/chart_design.h"

namespace sumchart {

void KavoSum::cmdExit_Click()
{
    // Staying is the safe answer, and the default.
    if (AskYesNo(text::ExitQuestion, text::Title, ui::MsgIcon::None, ui::MsgResult::No))
        Unload();
    else
        focusNextEmpty(1);
}

void KavoSum::cmdClear_Click()
{
    if (AskYesNo(text::ClearQuestion, text::Title, ui::MsgIcon::None)) {
        PubClear();
        txtAAA[1].SetFocus();
        cmdClear.setEnabled(false);
        cmdPrint.setEnabled(false);
    }
    focusNextEmpty(1);
}

void KavoSum::PubClear()
{
    for (int i = 0; i <= 37; ++i)
        txtAAA[i].setText("");
    CellVal.fill(0);
    ShowVal.fill(0);
    DecCount.fill(0);
    PrintPad.fill(0);
    for (int c = 0; c <= 4; ++c)
        lblAmt[c].setCaption("");
    for (int r = 1; r <= RowsPerCol; ++r)
        lblAns[r].setCaption("");
}

void KavoSum::cmdCcc_Click()
{
    // The cell left last may have been a third-column cell that is hidden now: then no
    // cell is the user's pick, and nothing is cleared.
    const int t = LastCell;
    if (t < 1 || t > LastInput)
        return;
    txtAAA[t].setText("");
    CellVal[t] = 0;
    DecCount[t] = 0;
    PubCalc();
    txtAAA[t].SetFocus();
}

void KavoSum::cmdCopyD_Click()
{
    txtCopyD.setText(lblAmt[0].Caption());
    clipboard().Clear();
    clipboard().SetText(txtCopyD.Text());
}

void KavoSum::cmdDitto_Click()
{
    const int t = LastCell;
    if (t == 1) {
        txtAAA[1].SetFocus();
        return;
    }
    if (t < 1 || t > LastInput)
        return;
    if (!CellVal[t].isZero() || CellVal[t - 1].isZero()) {
        txtAAA[t].SetFocus();
        return;
    }
    // The stored value and its decimals, not the text as shown.
    txtAAA[t].setText(txtAAA[t - 1].Text());
    CellVal[t] = CellVal[t - 1];
    DecCount[t] = DecCount[t - 1];
    PubCalc();
    if (t == LastInput)
        cmdCalc.SetFocus();
    else
        focusNextEmpty(t + 1);
}

}  // namespace sumchart
