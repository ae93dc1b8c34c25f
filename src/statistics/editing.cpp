// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands on the data as a whole or on the current cell.
#include <algorithm>

#include "numeric/numeric.h"
#include "statistics/frmStatistics.h"
#include "statistics/texts.h"

namespace statistics {

void frmStatistics::cmdDel_Click()
{
    if (DataCount <= 0)
        return;
    if (!StatsCurrent)
        PubCalc();
    if (AskYesNo(text::DeleteAll, text::QuestionTitle, ui::MsgIcon::None)) {
        PubClear();
        fmData.setCaption(text::DataCaption);
        txtBBB[1].SetFocus();
    } else {
        cmdCalc.SetFocus();
    }
}

void frmStatistics::cmdOrder_Click() { PubOrder(); }

void frmStatistics::PubOrder()
{
    SortedView = false;
    scrFive.setValue(0);
    fmData.setCaption(text::DataCaption);
    for (int r = 1; r <= 20; ++r) {
        lblCCC[r].setCaption(numeric::Format(static_cast<double>(r), "###,##0"));
        showRow(r, CellText[r]);
    }
}

// The cell Insert and Delete 1 act on: the one that last had the focus.
bool frmStatistics::haveCurrentCell() const
{
    return CurrentRow >= 1 && CurrentRow <= 20 && CurrentCell >= 1 && CurrentCell <= MaxData;
}

void frmStatistics::showRows()
{
    for (int r = 1; r <= 20; ++r)
        showRow(r, CellText[WindowOffset + r]);
}

void frmStatistics::cmdInsert_Click()
{
    if (SortedView) {
        PubOrder();
        StatsCurrent = false;
    } else if (haveCurrentCell()) {
        PubEndData();
        // The last datum cannot move past the last data number.
        if (LastFilled >= MaxData) {
            MsgBox(text::TooMany, ui::MsgIcon::Exclamation, text::ErrorTitle);
        } else {
            // Every datum after the current cell moves one on, those beyond the scroll range too.
            const int top = std::min(std::max(scrFive.Max() * 5 + 21, LastFilled + 1), MaxData);
            for (int n = top; n > CurrentCell; --n) {
                CellValue[n] = CellValue[n - 1];
                CellText[n] = CellText[n - 1];
            }
            lastUpkeep();
            PubCkFive();
            CellValue[CurrentCell] = 0;
            CellText[CurrentCell] = "";
            showRows();
            StatsCurrent = false;
        }
    }
    focusCurrentRow();
}

void frmStatistics::cmdOne_Click()
{
    StatsCurrent = false;
    if (SortedView) {
        PubOrder();
        return focusCurrentRow();
    }
    if (!haveCurrentCell()) {
        txtAim[1].setText(numeric::Format(AimValue[1], CountFormat));
        return focusCurrentRow();
    }
    const bool value = !CellText[CurrentCell].empty();
    if (value) {
        --DataCount;
        if (DataCount < 1) {
            PubClear();
            lblDDD[0].setCaption(numeric::Format(0.0, CountFormat));
            lblDDD[1].setCaption(numeric::Format(0.0, DataFormat));
            lblDDD[2].setCaption(numeric::Format(0.0, DataFormat));
            return focusCurrentRow();
        }
        showLast(Last() - 1);
    } else {
        if (CurrentCell <= Last() && Last() > DataCount)
            showLast(Last() - 1);
        else
            txtAim[1].setText(numeric::Format(AimValue[1], CountFormat));
    }
    PubEndData();
    const int top = std::min(std::max(scrFive.Max() * 5 + 20, LastFilled), ArraySize - 2);
    for (int n = CurrentCell; n <= top; ++n) {
        CellValue[n] = CellValue[n + 1];
        CellText[n] = CellText[n + 1];
    }
    showRows();
    lastUpkeep();
    if (value) {
        PubSum();
        DataAverage = averageOver(DataCount);
        lblDDD[0].setCaption(numeric::Format(static_cast<double>(DataCount), CountFormat));
        lblDDD[1].setCaption(numeric::Format(DataSum, DataFormat));
        lblDDD[2].setCaption(numeric::Format(DataAverage, DataFormat));
        clearResults();
    }
    focusCurrentRow();
}

void frmStatistics::focusCurrentRow()
{
    if (CurrentRow < 1 || CurrentRow > 20)
        return cmdCalc.SetFocus();
    // A cell that kept the focus through a refusal compares its next edit with the datum now there.
    if (txtBBB[CurrentRow].hasFocus())
        OldCellText = CellText[std::min(CurrentCell, ArraySize - 1)];
    txtBBB[CurrentRow].SetFocus();
}

void frmStatistics::cmdExit_Click() { Unload(); }

}  // namespace statistics
