// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statistics window: up to 1,200 numbers in a window of 20 cells that scrolls five data
// numbers a step, their sorted groups, Count, Sum and Average as they are typed, and the
// Last and limit boxes that the calculation reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "numeric/decimal.h"
#include "numeric/variant.h"
#include "ui/desktop.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "window_names.h"

namespace kept {
class Fields;
struct Shape;
}

namespace statistics {

inline constexpr int MaxData = 1200;
// Element 0 and those above 1,200 are margins for the shifts, the end scan and the sort.
inline constexpr int ArraySize = 1235;

class frmStatistics : public ui::Form {
public:
    static constexpr const char* Name = window::frmStatistics;
    explicit frmStatistics(ui::Desktop& desktop);

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // What a close keeps, visited for the file that carries it to the next run (kept.cpp).
    void keepFields(kept::Fields& f);
    static kept::Shape keptShape();
    // After fields of another copy were taken into the open window: the cells, Last, the
    // limits and all that follows from them show the new figures, as after the user's own edit.
    void keptFieldsTaken();
    // The fields (named as in keptShape) whose box holds text the user typed and the window
    // has not taken yet; empty while nothing is being typed.
    std::vector<std::string> keptFieldsInUse() const;

    // The cells and their window (frmStatistics.cpp).
    void txtBBB_GotFocus(int Index);
    void txtBBB_LostFocus(int Index);
    void txtBBB_KeyPress(int Index, int& KeyAscii);
    void scrFive_GotFocus();
    void scrFive_Change();
    void PubClear();
    void PubSum();
    void PubCheckSpace(const std::string& text);
    void PubEndData();
    void PubCkFive();

    // The Last and limit boxes (limits.cpp).
    void txtAim_GotFocus(int Index);
    void txtAim_LostFocus(int Index);
    void txtAim_KeyPress(int Index, int& KeyAscii);

    // The sorted view (sort.cpp).
    void cmdSort_Click();
    void PubSort();

    // The data commands (editing.cpp).
    void cmdDel_Click();
    void cmdOrder_Click();
    void cmdInsert_Click();
    void cmdOne_Click();
    void cmdExit_Click();
    void PubOrder();

    // The statistics (calc.cpp).
    void cmdCalc_Click();
    void PubCalc();

    // The normal-curve graph (graph.cpp).
    static double YYY(double z);
    void cmdGraph_Click();
    void cmdReturn_Click();
    void PubGraph();

    // The printout (print.cpp).
    void cmdPrint_Click();
    void cmdPrint2_Click();
    void PubPrintGraph();
    void PubPrintData();

    // What the window gives out and takes in (figures.cpp): the data as the cells show them
    // (the groups in the sorted view), the statistics frame's figures, the graph, and values
    // pasted or opened into the cells from the one they came to.
    ui::Table dataTable() const;
    ui::Table reportTable() const;
    ui::Picture graphPicture() const;
    void pasteData(const ui::Values& values, ui::Control& at);

    int Last() const { return static_cast<int>(AimValue[1]); }

    // Form-level fields: they outlive a close.
    int DataCount = 0;
    int CurrentRow = 0;
    int CurrentCell = 0;
    int LastFilled = 0;
    std::array<double, ArraySize> CellValue{};
    int WindowOffset = 0;
    double WorkNumber = 0;
    std::array<double, 6> AimValue{};  // 1 Last, 2 the low limit, 3 the high limit
    double DataSum = 0;
    double DataAverage = 0;
    bool StatsCurrent = false;
    bool SortedView = false;
    bool SpacesOnly = false;
    bool SkipAfterForward = false;
    bool SkipAfterBack = false;
    std::array<std::string, ArraySize> CellText{};  // "" a blank cell
    std::string OldCellText;
    std::array<std::string, 6> AimText{};  // the accepted texts of the boxes; "" no limit
    std::string OldAimText;
    std::string DataFormat, CountFormat, PercentFormat, ShortFormat;

    // The groups: ascending values, the blank group (no value) first when there are blanks.
    int GroupCount = 0;
    std::array<double, ArraySize> WorkValue{};
    std::array<std::optional<double>, ArraySize> GroupValue{};
    std::array<int, ArraySize> GroupQuantity{};

    // The results.
    double AverageWithBlank = 0, StdDev = 0;
    int OverHighCount = 0, OverLowCount = 0;
    double OverHighRatio = 0, OverLowRatio = 0, StatOverHigh = 0, StatOverLow = 0;
    std::array<double, 76> ZTable{}, PhiTable{};

    // The graph: where it is drawn, its scales and where the limit lines stand.
    ui::Canvas* DrawTarget = nullptr;
    double ZStep = 0.01;
    int XScale = 700, YScale = 4000;
    double LowLimitX = 0;
    float HighLimitX = 0;
    numeric::Variant LogoX, LogoY;

    ui::Frame fmData{*this, "fmData", {120, 120, 6495, 2775}, " Data  "};
    ui::ControlArray<ui::TextBox> txtBBB;  // 1 to 20 the cells; 0 and 21 hidden beyond the frame
    ui::ControlArray<ui::Label> lblCCC;    // their data numbers, or the groups' quantities
    ui::HScrollBar scrFive{fmData, "scrFive", {240, 2280, 2895, 375},
                           ui::onGotFocus(*this, &frmStatistics::scrFive_GotFocus),
                           ui::onChange(*this, &frmStatistics::scrFive_Change)};
    ui::Button cmdInsert{fmData, "cmdInsert", {3360, 2280, 1335, 375}, "Insert",
                         ui::onClick(*this, &frmStatistics::cmdInsert_Click)};
    ui::Button cmdOne{fmData, "cmdOne", {4920, 2280, 1335, 375}, "Delete 1",
                      ui::onClick(*this, &frmStatistics::cmdOne_Click), ui::destroysWork};

    ui::Frame fmCommand{*this, "fmCommand", {120, 3000, 6495, 1215}};
    ui::Button cmdCalc{fmCommand, "cmdCalc", {240, 240, 1815, 375}, "Calculate",
                       ui::onClick(*this, &frmStatistics::cmdCalc_Click), ui::tellsResults};
    ui::Button cmdPrint{fmCommand, "cmdPrint", {240, 720, 1815, 375}, "Print",
                        ui::onClick(*this, &frmStatistics::cmdPrint_Click)};
    ui::Button cmdOrder{fmCommand, "cmdOrder", {2340, 240, 1815, 375}, "Data",
                        ui::onClick(*this, &frmStatistics::cmdOrder_Click)};
    ui::Button cmdSort{fmCommand, "cmdSort", {2340, 720, 1815, 375}, "Sort",
                       ui::onClick(*this, &frmStatistics::cmdSort_Click)};
    ui::Button cmdDel{fmCommand, "cmdDel", {4440, 240, 1815, 375}, "Delete All",
                      ui::onClick(*this, &frmStatistics::cmdDel_Click), ui::destroysWork};
    ui::Button cmdExit{fmCommand, "cmdExit", {4440, 720, 1815, 375}, "Exit",
                       ui::onClick(*this, &frmStatistics::cmdExit_Click), ui::destroysWork};

    ui::Frame frmStat{*this, "frmStat", {120, 4320, 6495, 3120}, " Statistics  "};
    ui::ControlArray<ui::Label> lblTitle;
    ui::ControlArray<ui::Label> lblDDD;   // 0 Count, 1 Sum, 2 Average, 3 to 9 the results
    ui::ControlArray<ui::TextBox> txtAim;  // 1 Last, 2 the low limit, 3 the high limit
    ui::Button cmdGraph{frmStat, "cmdGraph", {240, 1680, 795, 375}, "Graph",
                        ui::onClick(*this, &frmStatistics::cmdGraph_Click)};

    // The graph overlay over the whole window.
    // The overlay's surface, which also holds the axis lines, captions and buttons over the curves.
    ui::DrawingArea PicGraph{*this, "PicGraph", {120, 120, 6495, 7305}};
    ui::Button cmdPrint2{PicGraph, "cmdPrint2", {4800, 6000, 1095, 375}, "Print",
                         ui::onClick(*this, &frmStatistics::cmdPrint2_Click)};
    ui::Button cmdReturn{PicGraph, "cmdReturn", {4800, 6480, 1095, 375}, "Return",
                         ui::onClick(*this, &frmStatistics::cmdReturn_Click), ui::destroysWork};
    ui::LineShape lineXX{PicGraph, "lineXX", 120, 5000, 6240, 5000};
    ui::Label lblBase{PicGraph, "lblBase", {120, 4800, 300, 195}, "0%"};
    ui::LineShape line100{PicGraph, "line100", 1920, 1005, 6120, 1005};
    ui::Label lbl100{PicGraph, "lbl100", {1320, 840, 495, 255}, "100%"};
    ui::LineShape lineAvg{PicGraph, "lineAvg", 3000, 2070, 3000, 4920};
    ui::LineShape lineCenter{PicGraph, "lineCenter", 2560, 3000, 3360, 3000};
    ui::ControlArray<ui::Label> lblAvg;
    ui::LineShape lineN3d{PicGraph, "lineN3d", 900, 3960, 900, 4960};
    ui::ControlArray<ui::Label> lblN3d;
    ui::LineShape lineP3d{PicGraph, "lineP3d", 5100, 960, 5100, 5040};
    ui::ControlArray<ui::Label> lblP3d;
    ui::LineShape lineNlimit{PicGraph, "lineNlimit", 1200, 1680, 1200, 5520};
    ui::ControlArray<ui::Label> lblMin;  // 0 the legend, 1 the cumulative %, 2 the limit
    ui::LineShape linePlimit{PicGraph, "linePlimit", 5520, 360, 5520, 5280};
    ui::ControlArray<ui::Label> lblMax;
    ui::Label lblPass{PicGraph, "lblPass", {1680, 5760, 2400, 255}, "PASS="};
    ui::LineShape lineDist{PicGraph, "lineDist", 240, 6240, 600, 6240};
    ui::Label lblNorm{PicGraph, "lblNorm", {840, 6120, 2175, 255}, "Normarl Distribution"};
    ui::LineShape lineSumm{PicGraph, "lineSumm", 240, 6480, 600, 6480};
    ui::Label lblProbability{PicGraph, "lblProbability", {840, 6360, 975, 255}, "Probability"};
    ui::LineShape lineMin{PicGraph, "lineMin", 240, 6720, 600, 6720};
    ui::LineShape lineMax{PicGraph, "lineMax", 240, 6960, 600, 6960};

private:
    void buildCells();
    void buildStatistics();
    void lastUpkeep();
    void showLast(int last);
    void showCountSumAverage();
    void clearResults();
    void showRow(int r, const std::string& text) { txtBBB[static_cast<size_t>(r)].setText(text); }
    void refuseCell(int Index, const char* message, const std::string& restored);
    void refuseAim(int Index, const char* message, bool marked);
    void focusRow(int row);
    void scrollFocus(int step);
    void focusCurrentRow();
    bool haveCurrentCell() const;
    void showRows();
    void buildNormalTable();
    void buildGraph();
    void attachOffers();
    bool showsGroups() const;
    void hideLimits();
    // A limit's line at x, its legend line, and its labels: 1 the cumulative %, 2 the limit.
    void showLimit(ui::LineShape& line, ui::LineShape& legend, ui::ControlArray<ui::Label>& labels, int x,
                   double percent, double limit);
    // The density and cumulative curves with the centre at (centreX, axisY - 2000).
    void drawCurves(ui::Canvas& c, double centreX, double axisY);
    bool graphAvailable();
    double tail(double z) const;
    // The normal share beyond a limit `distance` from the average towards its own side
    // (negative: the limit lies past the average, so most of the data is beyond it).
    double shareBeyond(double distance) const;
    // The sum over `count` from the exact sum, so equal data have their own value as the average.
    double averageOver(int count) const;

    numeric::Decimal exactSum_;  // the sum of the data as typed, which DataSum rounds

    // What the open window showed before another copy's fields were taken into it.
    struct BeforeTake {
        std::array<std::string, ArraySize> cells;
        std::array<std::string, 6> aimTexts;
        std::array<double, 6> aimValues;
        int typedRow, typedAim;  // what was being typed then
    };
    std::optional<BeforeTake> beforeTake_;
    int enteredRow() const;
    int typedRow() const;  // 0 when no cell holds typed text
    int typedAim() const;  // 0 when no box does
    void redrawGraph();
};

}  // namespace statistics
