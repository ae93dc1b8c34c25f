// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics/frmStatistics.h"

#include <algorithm>

#include "numeric/numeric.h"
#include "shell/placement.h"
#include "statistics/entry.h"
#include "statistics/texts.h"

namespace statistics {

namespace {

// The tab order: the cells in data order, then the commands and the rest. The hidden cells
// 21 and 0 lie out of view, so Tab passes them by.
int cellTabIndex(int n)
{
    if (n >= 1 && n <= 21)
        return n - 1;
    return 30;  // the hidden cell 0
}
constexpr int AfterCells = 20;

}  // namespace

frmStatistics::frmStatistics(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(text::Window);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(6720, 7545);
    setBackColor(color::Window);
    KeyPreview = true;
    cmdExit.setCancel(true);
    for (ui::Frame* f : {&fmData, &fmCommand, &frmStat}) {
        f->setBackColor(color::Window);
        f->setFont(sansSerif(12, true));
    }
    buildCells();

    const struct {
        ui::Button* button;
        const char* tip;
        int tab;
    } buttons[] = {{&cmdCalc, " Calculate Statistics ", AfterCells + 4}, {&cmdPrint, " Print Out ", AfterCells + 7},
                   {&cmdExit, " Close Statistics ", AfterCells + 9},     {&cmdDel, " Delete all data ", AfterCells + 6},
                   {&cmdOrder, " Show Original Data ", AfterCells + 5},  {&cmdSort, " Show Data Sorted ", AfterCells + 8},
                   {&cmdOne, " Delete a cell/data ", AfterCells + 3},
                   {&cmdInsert, " Insert a cell (blank data) ", AfterCells + 2},
                   {&cmdGraph, " Show Graph ", 32}};
    for (const auto& b : buttons) {
        b.button->setFont(sansSerif(12, true));
        b.button->setToolTipText(b.tip);
        b.button->setTabIndex(b.tab);
    }
    scrFive.setMin(0);
    scrFive.setMax(0);
    scrFive.setSmallChange(1);
    scrFive.setLargeChange(1);
    scrFive.setTabIndex(AfterCells + 1);
    buildStatistics();
    buildGraph();
    attachOffers();
}

void frmStatistics::buildCells()
{
    const int cellLefts[4] = {480, 2040, 3600, 5160};
    const int labelLefts[4] = {120, 1680, 3240, 4800};
    for (int n = 0; n <= 21; ++n) {
        const bool shown = n >= 1 && n <= 20;
        const int column = shown ? (n - 1) / 5 : 0;
        const int top = shown ? 360 + 360 * ((n - 1) % 5) : (n == 0 ? 360 : 720);
        // The two extra cells lie beyond the frame's right edge: Tab reaches them, no one sees them.
        auto& cell = txtBBB.add(fmData, "txtBBB", ui::Rect{shown ? cellLefts[column] : 7200, top, 1095, 375}, "", n);
        cell.attach(ui::onGotFocus(*this, &frmStatistics::txtBBB_GotFocus),
                    ui::onLostFocus(*this, &frmStatistics::txtBBB_LostFocus),
                    ui::onKeyPress(*this, &frmStatistics::txtBBB_KeyPress));
        cell.setAlignment(ui::Alignment::Right);
        cell.setFont(sansSerif(12));
        cell.setBackColor(color::Cell);
        cell.setTabIndex(cellTabIndex(n));
        // Entering a cell sets the data for it: Tab passes the cells by, and a key typed, Enter
        // or an arrow enters the cell first.
        cell.setPassedByTab(true);
        auto& label = lblCCC.add(fmData, "lblCCC",
                                 ui::Rect{shown ? labelLefts[column] : 7800, top + 60, 375, 255}, shown ? "" : "999", n);
        label.setAlignment(ui::Alignment::Center);
        label.setTransparent(true);
        label.setWordWrap(false);
        label.setFont(sansSerif(9.75));
        label.setToolTipText(" Data Number or Quantity of data when sorted ");
    }
}

void frmStatistics::buildStatistics()
{
    struct Title {
        const char* caption;
        ui::Rect rect;
        double size;
    };
    const Title titles[] = {
        {"Count", {120, 420, 900, 255}, 9.75},
        {"Sum", {2280, 420, 555, 255}, 9.75},
        {"Last", {120, 780, 900, 255}, 9.75},
        {"Average", {2280, 780, 840, 255}, 9.75},
        {"Low", {3360, 1110, 1215, 210}, 8.25},
        {"High", {4920, 1110, 1215, 210}, 8.25},
        {"Deviation", {120, 1380, 960, 255}, 9.75},
        {"Limit", {2400, 1110, 900, 210}, 8.25},
        {"Over limit", {1080, 1860, 2220, 255}, 9.75},
        {"(%)", {1080, 2280, 2220, 255}, 9.75},
        {"Statistically over limit(%)", {1080, 2640, 2220, 210}, 8.25},
        {"(at Normal Distribu.)", {1080, 2850, 2220, 210}, 8.25},
    };
    int i = 0;
    for (const Title& t : titles) {
        auto& label = lblTitle.add(frmStat, "lblTitle", t.rect, t.caption, i++);
        label.setTransparent(true);
        label.setWordWrap(false);
        label.setFont(sansSerif(t.size, true));
        if (t.caption == std::string("Low") || t.caption == std::string("High"))
            label.setAlignment(ui::Alignment::Center);
    }

    const ui::Rect results[10] = {
        {1080, 360, 1095, 375},  {2880, 360, 3495, 375},  {3120, 720, 3255, 375},  {1080, 1320, 2175, 375},
        {3360, 1800, 1215, 375}, {4920, 1800, 1215, 375}, {3360, 2220, 1215, 375}, {4920, 2220, 1215, 375},
        {3360, 2640, 1215, 375}, {4920, 2640, 1215, 375},
    };
    const char* const tips[10] = {"",
                                  "",
                                  "",
                                  " Standard Deviation of the population ",  // not of a sample
                                  " Actual data over Low Limit ",
                                  " Actual data over High Limit ",
                                  " Atcual % over Low Limit ",
                                  " Actual % over High Limit ",
                                  " Statistical % over Low Limit ",
                                  " Statistical % over High Limit "};
    // Each result is heard by the captions the screen shows for it: its own, or its row's and
    // its column's (Low, High).
    const int rowTitles[10] = {0, 1, 3, 6, 8, 8, 9, 9, 10, 10};
    for (int n = 0; n <= 9; ++n) {
        auto& label = lblDDD.add(frmStat, "lblDDD", results[n], "", n);
        label.setShownName(std::string(titles[rowTitles[n]].caption) + (n < 4 ? "" : n % 2 == 0 ? " Low" : " High"));
        label.setAlignment(ui::Alignment::Right);
        label.setBorderStyle(1);
        label.setBackColor(ui::colors::White);
        label.setWordWrap(false);
        label.setFont(sansSerif(n <= 2 ? 12 : 9.75));
        label.setToolTipText(tips[n]);
        if (n <= 3)  // told after Calculate, not at each value typed
            label.attach(ui::resultNamedBy(lblTitle[static_cast<size_t>(rowTitles[n])], true));
    }

    const ui::Rect boxes[4] = {{}, {1080, 720, 1095, 375}, {3360, 1320, 1215, 375}, {4920, 1320, 1215, 375}};
    const char* const boxTips[4] = {"", " Number of total data including blank, can be typed in ", " Low Limit of Pass ",
                                    " High Limit of Pass "};
    for (int n = 0; n <= 3; ++n) {
        auto& box = txtAim.add(frmStat, "txtAim", boxes[n], "", n);
        if (n == 0) {
            // The array starts at 1.
            box.setVisible(false);
            box.setTabStop(false);
            continue;
        }
        box.attach(ui::onGotFocus(*this, &frmStatistics::txtAim_GotFocus),
                   ui::onLostFocus(*this, &frmStatistics::txtAim_LostFocus),
                   ui::onKeyPress(*this, &frmStatistics::txtAim_KeyPress));
        box.setAlignment(ui::Alignment::Right);
        box.setFont(sansSerif(12));
        box.setBorderStyle(0);
        box.setBackColor(color::Aim);
        box.setToolTipText(boxTips[n]);
        box.setTabIndex(n == 1 ? 31 : 31 + n);  // Graph (32) reads between the first and the second
    }
}

void frmStatistics::Form_Load()
{
    shell::placeBelowLauncher(*this);
    buildNormalTable();
    DataFormat = "###,###,##0.######";
    ShortFormat = "#,##0.###";
    CountFormat = "###,##0";
    PercentFormat = "##0.## %";
    // The scroll bar opens at its design position, so the rows show from data number 1.
    WindowOffset = 0;
    // Work kept by two copies may hold either's data: the count and the sums follow the cells.
    DataCount = static_cast<int>(std::count_if(CellText.begin() + 1, CellText.begin() + MaxData + 1,
                                               [](const std::string& t) { return !t.empty(); }));
    lastUpkeep();
    PubSum();
    DataAverage = averageOver(DataCount);
    if (DataCount > 0) {
        showCountSumAverage();
        txtAim[1].setText(numeric::Format(AimValue[1], CountFormat));
        // A limit shows whenever it is in force, 0 included.
        for (int n = 2; n <= 3; ++n)
            if (!AimText[n].empty())
                txtAim[n].setText(numeric::Format(AimValue[n], DataFormat));
        for (int r = 1; r <= 20; ++r)
            lblCCC[r].setCaption(numeric::Format(static_cast<double>(r), CountFormat));
        PubEndData();
        PubCkFive();
        PubCalc();
    } else {
        PubClear();
    }
}

void frmStatistics::showCountSumAverage()
{
    lblDDD[0].setCaption(numeric::CStr(DataCount));
    lblDDD[1].setCaption(numeric::CStr(DataSum));
    lblDDD[2].setCaption(numeric::CStr(DataAverage));
}

void frmStatistics::clearResults()
{
    for (int n = 3; n <= 9; ++n)
        lblDDD[n].setCaption("");
    StatsCurrent = false;
}

void frmStatistics::PubClear()
{
    StatsCurrent = false;
    SortedView = false;
    DataCount = CurrentRow = CurrentCell = GroupCount = 0;
    DataSum = DataAverage = 0;
    exactSum_ = 0;
    AverageWithBlank = StdDev = 0;
    OverHighCount = OverLowCount = 0;
    OverHighRatio = OverLowRatio = StatOverHigh = StatOverLow = 0;
    WindowOffset = 0;
    scrFive.setValue(0);
    scrFive.setMax(0);
    SkipAfterForward = SkipAfterBack = false;
    for (int n = 1; n <= 3; ++n)
        txtAim[n].setText("");
    AimValue.fill(0);
    AimText.fill("");
    for (int n = 0; n <= 9; ++n)
        lblDDD[n].setCaption("");
    for (int r = 1; r <= 20; ++r) {
        lblCCC[r].setCaption(numeric::Format(static_cast<double>(r), "###,##0"));
        showRow(r, "");
    }
    CellText.fill("");
    OldCellText.clear();
    CellValue.fill(0);
    WorkValue.fill(0);
    GroupValue.fill(std::nullopt);
    GroupQuantity.fill(0);
    LastFilled = 0;
}

// Each datum is a typed decimal of at most 15 digits, which its double gives back exactly; in
// binary 0.1 + 0.1 + 0.1 would be 0.30000000000000004.
void frmStatistics::PubSum()
{
    exactSum_ = 0;
    for (int n = 1; n <= Last(); ++n)
        exactSum_ += numeric::Decimal::fromDouble(CellValue[n]);
    DataSum = exactSum_.ok() ? exactSum_.toDouble() : 0.0;
}

double frmStatistics::averageOver(int count) const
{
    if (count <= 0 || !exactSum_.ok())
        return 0;
    return (exactSum_ / numeric::Decimal(count)).toDouble();
}

void frmStatistics::PubCheckSpace(const std::string& text) { SpacesOnly = blanksOnly(text); }

void frmStatistics::PubEndData()
{
    LastFilled = 0;
    for (int n = MaxData + 10; n >= 1; --n)
        if (!CellText[n].empty()) {
            LastFilled = n;
            return;
        }
}

void frmStatistics::lastUpkeep()
{
    PubEndData();
    if (Last() < LastFilled)
        showLast(LastFilled);
}

void frmStatistics::showLast(int last)
{
    AimValue[1] = last;
    AimText[1] = numeric::Format(static_cast<double>(last), "###,##0");
    txtAim[1].setText(AimText[1]);
}

void frmStatistics::PubCkFive()
{
    if (Last() < LastFilled)
        showLast(LastFilled);
    WorkNumber = numeric::Int(Last() / 5.0) - 3;
    if (WorkNumber > scrFive.Max())
        scrFive.setMax(static_cast<int>(WorkNumber));
}

void frmStatistics::scrFive_GotFocus()
{
    lastUpkeep();
    PubCkFive();
}

void frmStatistics::scrFive_Change()
{
    WindowOffset = scrFive.Value() * 5;
    for (int r = 1; r <= 20; ++r) {
        const int k = WindowOffset + r;
        if (SortedView) {
            lblCCC[r].setCaption(GroupQuantity[k] == 0 ? ""
                                                       : numeric::Format(static_cast<double>(GroupQuantity[k]), "###,##0"));
            showRow(r, GroupValue[k] ? numeric::Format(*GroupValue[k], "###,###,##0.######") : "");
        } else {
            lblCCC[r].setCaption(numeric::Format(static_cast<double>(k), "###,##0"));
            showRow(r, CellText[k]);
        }
    }
    // A cell that kept the focus through a refusal now stands for the datum it shows, so that
    // leaving it never writes one datum's text into another.
    for (int r = 1; r <= 20 && !SortedView; ++r)
        if (txtBBB[r].hasFocus()) {
            CurrentCell = WindowOffset + r;
            OldCellText = CellText[CurrentCell];
        }
}

void frmStatistics::txtBBB_GotFocus(int Index)
{
    StatsCurrent = false;
    if (SortedView)
        PubOrder();
    CurrentCell = Index + WindowOffset;
    int row = Index;
    const bool tooMany = CurrentCell > MaxData;
    if (tooMany) {
        MsgBox(text::TooMany, ui::MsgIcon::Exclamation, text::ErrorTitle);
        cmdCalc.SetFocus();
    }
    ui::TextBox& cell = txtBBB[Index];
    if (!tooMany)
        cell.setBackColor(color::Editing);
    OldCellText = CellText[std::min(CurrentCell, ArraySize - 1)];
    // A cell Tab put the focus in keeps it: the data scroll on from it by Enter or the arrows.
    const bool byTab = enteringFromTab(cell);
    if (!tooMany && !byTab && Index == 1 && WindowOffset != 0) {
        SkipAfterBack = true;
        scrFive.setValue(scrFive.Value() - 1);
        cell.setBackColor(color::Cell);
        txtBBB[6].SetFocus();
        row = 6;
    } else if (!tooMany && !byTab && Index == 20) {
        SkipAfterForward = true;
        if (scrFive.Max() == scrFive.Value())
            scrFive.setMax(scrFive.Max() + 1);
        scrFive.setValue(scrFive.Value() + 1);
        cell.setBackColor(color::Cell);
        txtBBB[15].SetFocus();
        row = 15;
    }
    if (row >= 1 && row <= 20) {
        CurrentRow = row;
    } else {
        CurrentRow = 0;
        cmdCalc.SetFocus();
    }
}

void frmStatistics::txtBBB_LostFocus(int Index)
{
    if (Index < 1 || Index > 20)
        return;
    CurrentRow = Index;
    if (SkipAfterForward || SkipAfterBack) {
        SkipAfterForward = SkipAfterBack = false;
        return;
    }
    // A cell beyond the last data number was refused on entry, and after a reset there is no
    // current datum: neither stores anything.
    if (CurrentCell < 1 || CurrentCell > MaxData)
        return;
    ui::TextBox& cell = txtBBB[Index];
    cell.setBackColor(color::Cell);
    PubCheckSpace(cell.Text());
    if (SpacesOnly)
        cell.setText("");
    const std::string typed = cell.Text();
    if (typed.empty()) {
        CellValue[CurrentCell] = 0;
        CellText[CurrentCell] = "";
        PubSum();
        if (!OldCellText.empty())
            --DataCount;
        DataAverage = averageOver(DataCount);
    } else if (typed != OldCellText) {
        // The stored text shown again is kept as it is: grouped, it may run past 8 characters.
        const Entry entry = checkEntry(typed);
        switch (entry.verdict) {
        case Entry::NotNumeric:
            refuseCell(Index, text::NumberOnly, OldCellText);
            break;
        case Entry::TooManyDecimals:
            refuseCell(Index, text::TooManyDecimals, "");
            break;
        case Entry::TooLong:
            refuseCell(Index, text::TooLong, "");
            break;
        case Entry::Number:
            WorkNumber = entry.value;
            CellValue[CurrentCell] = entry.value;
            CellText[CurrentCell] = numeric::Format(entry.value, DataFormat);
            cell.setText(CellText[CurrentCell]);
            if (Last() < CurrentCell)
                showLast(CurrentCell);
            PubSum();
            if (OldCellText.empty())
                ++DataCount;
            DataAverage = averageOver(DataCount);
            break;
        }
    }
    showCountSumAverage();
    lastUpkeep();
    PubCkFive();
    if (cell.Text() != OldCellText)
        clearResults();
}

// The cell keeps the focus with `restored` in it; the stored datum stays until it is left again.
void frmStatistics::refuseCell(int Index, const char* message, const std::string& restored)
{
    ui::TextBox& cell = txtBBB[Index];
    cell.setBackColor(color::Editing);
    MsgBox(message, ui::MsgIcon::Exclamation, text::ErrorTitle);
    cell.setText(restored);
    cell.SetFocus();
}

void frmStatistics::txtBBB_KeyPress(int Index, int& KeyAscii)
{
    lastUpkeep();
    PubCkFive();
    if (KeyAscii != ui::keys::Return)
        return;
    txtBBB[Index].setBackColor(color::Cell);
    if (CurrentRow >= 1 && CurrentRow < 20)
        focusRow(CurrentRow + 1);
    else if (CurrentRow == 20)
        scrollFocus(1);
}

void frmStatistics::focusRow(int row)
{
    CurrentRow = row;
    txtBBB[row].SetFocus();
}

// From the last cell on, or from the first back, the data scroll five and the focus goes to
// the cell that shows the next datum; leaving the cell first stores what it holds.
void frmStatistics::scrollFocus(int step)
{
    if (step < 0 && WindowOffset == 0)
        return;
    if (step > 0 && WindowOffset + 21 > MaxData) {
        MsgBox(text::TooMany, ui::MsgIcon::Exclamation, text::ErrorTitle);
        cmdCalc.SetFocus();
        return;
    }
    const int row = step > 0 ? 16 : 5;
    focusRow(row);
    if (!txtBBB[row].hasFocus())
        return;  // the cell left refused its text
    if (step > 0 && scrFive.Max() == scrFive.Value())
        scrFive.setMax(scrFive.Max() + 1);
    scrFive.setValue(scrFive.Value() + step);
}

void frmStatistics::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::keys::Up && CurrentRow > 1 && CurrentRow <= 20)
        focusRow(CurrentRow - 1);
    else if (KeyCode == ui::keys::Up && CurrentRow == 1)
        scrollFocus(-1);
    else if (KeyCode == ui::keys::Down && CurrentRow >= 1 && CurrentRow < 20)
        focusRow(CurrentRow + 1);
    else if (KeyCode == ui::keys::Down && CurrentRow == 20)
        scrollFocus(1);
}

}  // namespace statistics
