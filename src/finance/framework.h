// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The input framework that five finance windows share: the rate box and rate slider, the
// year and month sliders kept in step, validated amount boxes, the Calculate, Clear and
// Print buttons with the printed page's frame and, in four windows, the "Base" choice
// between two amount boxes.
//
// A window declares every control itself, framework's included, with its design rectangle
// and its handlers, and names the ones the framework works on once, in its overrides of
// rateAndTerm() and baseChoice() below. Where a window departs from the framework it
// overrides the procedure concerned.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "numeric/decimal.h"
#include "numeric/variant.h"
#include "ui/desktop.h"
#include "ui/figures.h"

namespace kept {
class Fields;
}

namespace finance {

// The program's texts that the framework shows.
namespace text {
inline constexpr const char* NumbersOnly = " Please Enter Numbers Only ! ";
inline constexpr const char* PositiveOnly = " Please Enter Positive Number ! ";
// A number, but beyond what an amount can hold (about 7.9E+28).
inline constexpr const char* AmountTooLarge = " Amount too Large ! Please Enter a smaller Number ! ";
// A computed amount beyond that range.
inline constexpr const char* ResultTooLarge = " Result too Large ! Please Enter a smaller Amount, Rate or Term ! ";
inline constexpr const char* RateNotNumeric = "Must be Numeric Value";
inline constexpr const char* RateRange = " 0  -  150 %  here !  ";
inline constexpr const char* PrintQuestion = " Print out ??? ";
inline constexpr const char* ErrorTitle = "Vantorel";
inline constexpr const char* QuestionTitle = " Vantorel";
inline constexpr const char* Base = "Base";
inline constexpr const char* AmountFormat = "###,###,###,###,##0.##";
inline constexpr const char* TypedRateFormat = "#0.00###";
inline constexpr const char* SliderRateFormat = " #0.00##";  // the blank tells a slider rate from a typed one
inline constexpr const char* RateTip = " Type in or Scroll Bar ";
inline constexpr const char* ClearTip = " Clear inputted data ";
}  // namespace text

inline constexpr ui::Color Blue = 0xFF0000;
inline constexpr ui::Color RateBack = 0xC0FFFF;
inline constexpr ui::Color MarkerBack = 0x8080FF;

// The type the finance windows' own controls use.
inline ui::Font arial(double size, bool bold = false) { return {"Arial", size, bold}; }

// A slider's design range, page step and position; an arrow moves it by 1.
void designSlider(ui::ScrollBar& bar, int min, int max, int largeChange, int value);
// The same for a rate slider, whose position is the annual rate in steps of 1/20000.
void designRateSlider(ui::ScrollBar& bar, int min, int max, int largeChange, int value);
// The term's two sliders tell the term as its labels show it, "3 Yr 0 Mn", and the labels are
// heard with their units, an empty one too.
void tellTerm(ui::ScrollBar& years, ui::ScrollBar& months, ui::Label& yearLabel, ui::Label& monthLabel);
// The design looks the finance windows share: the typed rate, the term's two numbers and
// the "Base" markers.
void designRateBox(ui::TextBox& box, double fontSize = 12);
void designTermNumbers(ui::Label& years, ui::Label& months, ui::Color back = ui::colors::White);
void designMarkers(ui::Label& first, ui::Label& second);

// ---- a window's figures as a table to copy or save ----

// Money as the window shows it and as it is paid: the cents that the amount patterns show, with
// a point, two decimals and no grouping ("1535.22", "460566.00"). "" for no number.
std::string plainAmount(const numeric::Variant& amount);
// A figure that is no money (a rate, a yield, a factor), kept with more digits than it shows:
// the shortest text that reads back as the same double, at most 17 significant digits, an exact
// decimal's through the double nearest it; a single's own shortest text. "" for no number.
std::string plainFigure(const numeric::Variant& figure);
// An annual rate, a fraction, in per cent at the 15 digits the computations take it.
std::string plainPercent(double rate);

// A window's inputs and results as rows of caption and value, "Item" and "Value" above them.
class ResultsTable {
public:
    explicit ResultsTable(std::string name) : table_{std::move(name), {"Item", "Value"}, {}} {}
    // The value that `shows` shows, left out while it is hidden: nothing while it shows
    // nothing, its own text where that is no number ("not applied"), the number typed while it
    // has the focus, else `plain`, the value behind it (plainAmount, plainFigure). The caption
    // as a user reads it (captionText).
    ResultsTable& add(const std::string& caption, const ui::Control& shows, std::string plain);
    // A value that several labels show together (the term's years and months), while `beside`
    // is shown.
    ResultsTable& whole(const std::string& caption, const ui::Control& beside, int value);
    // The caption of the chosen option.
    ResultsTable& choice(const std::string& caption, std::initializer_list<const ui::OptionButton*> options);
    const ui::Table& table() const { return table_; }

private:
    ui::Table table_;
};
// A caption as a user reads it: each run of blanks one blank, no blank or colon at its ends.
std::string captionText(std::string_view caption);
// One offer of the table on every control that shows it or makes it; the offer, for more.
std::shared_ptr<const ui::Offer> offerTable(std::function<ui::Table()> table, std::initializer_list<ui::Control*> controls);

// The rate, the term, the buttons, amount validation and the print frame.
class FinanceForm : public ui::Form {
public:
    // The design numbers where the windows differ.
    struct Limits {
        int yearCap = 50;             // the year slider's largest whole-year term
        int lowestRatePosition = 10;  // the lowest rate-slider position PubRate writes
    };

    FinanceForm(ui::Desktop& desktop, std::string name, Limits limits);

    virtual void PubCalc() = 0;
    virtual void PubClear() = 0;
    virtual void PubRate();
    virtual void PubYears();
    virtual void PubMonths();
    // What a close keeps of the rate and the term (kept.cpp); each window adds its own.
    void keepFinanceFields(kept::Fields& f);

    virtual void txtRate_GotFocus();
    virtual void txtRate_LostFocus();
    // Enter moves to the year slider.
    virtual void txtRate_KeyPress(int& KeyAscii);
    virtual void lblRate_Click();
    virtual void scrRate_Change();
    virtual void scrYear_Change();
    virtual void scrMonth_Change();
    // A paste whose clipboard owner did not answer: the box's refusal of what is no number,
    // the box left as it was.
    void pasteUnanswered(ui::TextBox& box) override;
    virtual void cmdCalculate_Click();
    virtual void cmdClear_Click();
    virtual void cmdPrint_Click();

    // Form-level fields: they outlive a close.
    double AnnualRate = 0;   // a fraction: 0.1 is 10 %
    double MonthlyRate = 0;
    double RateFactor = 0;   // 1 + MonthlyRate
    double RateScroll = 0;   // AnnualRate in slider positions
    double ScrollPos = 0;    // RateScroll within the positions PubRate writes
    int16_t RateBusy = 0;    // 1 while PubRate writes the rate slider
    int TermMonths = 0;      // at least 1 once set
    int TermYears = 0;
    numeric::Variant ExtraMonths;  // empty until set: its label then shows nothing
    int16_t YearBusy = 0;    // True (-1) while PubMonths writes the year slider
    std::string AmountFormat;
    int16_t PrintAnswer = 0;  // 6 = Yes
    numeric::Variant LogoX, LogoY;

protected:
    // The window's controls that the framework works on (the windows' names beside them).
    struct RateAndTermControls {
        ui::TextBox& rateBox;         // txtRate
        ui::ScrollBar& rateSlider;    // scrRate
        ui::ScrollBar& yearSlider;    // scrYear
        ui::ScrollBar& monthSlider;   // scrMonth
        ui::Label& yearLabel;         // lblYears (lblYear in frmPresent)
        ui::Label& monthLabel;        // lblMonth
        ui::Button& calculateButton;  // cmdCalculate
    };
    virtual RateAndTermControls rateAndTerm() = 0;

    // The typed rates PubRate accepts (a fraction, exact), 0 to 1.5 here, and the message
    // that refuses the others. A window with another range overrides both.
    virtual bool rateInRange(const numeric::Decimal& rate) const;
    virtual std::string rateRangeText() const { return text::RateRange; }
    // A typed rate within the range may still show as one the window cannot use (rounded to
    // 0.00 where a zero rate divides): the message refusing it, or nothing.
    virtual std::string shownRateRefusal(double /*shownRate*/) const { return {}; }
    // The rate at a rate-slider position: 1/20000 a position, and 0 below position 10.
    virtual double sliderRate(int position) const;

    // The amount the print question depends on is above 0.
    virtual bool hasAmountToPrint() const = 0;
    // The page after its frame, in 14-point black type.
    virtual void printBody(ui::Printer& printer) = 0;

    // While a handler moves the term before it computes: the computations that the sliders'
    // Change runs meanwhile are followed at once by the handler's own, on the same inputs, so
    // they keep their warnings to themselves and one action shows each warning once.
    bool computationFollows() const { return computationFollows_ > 0; }
    // PubYears or PubMonths (the window's own name for them included) from a handler that
    // computes right after.
    template <class MoveTerm>
    void moveTermBeforeComputing(MoveTerm&& moveTerm)
    {
        ++computationFollows_;
        moveTerm();
        --computationFollows_;
    }

    // Top: just below the launcher, as every finance window's load places itself.
    // The rate in use lies outside 0 to 150 %, as one refused beyond those limits stays until
    // PubRate runs again: PubCalc then reads the rate first.
    bool rateOutOfRange() const;
    // Validates and stores a typed amount, shown in `pattern` (AmountFormat when none); false
    // (after the message, with the box emptied and focused) when it is refused. A negative
    // amount is refused unless `negativeAllowed`.
    bool storeAmount(ui::TextBox& box, numeric::Variant& field, bool negativeAllowed = false,
                     const char* pattern = nullptr);
    void message(const std::string& text);

    // A computation's results: each amount is shown in AmountFormat where it is kept within
    // the exact decimal's range; one beyond it becomes 0 and shows nothing, and the end of
    // the computation says so, once until the results fit again or the amounts are cleared
    // (a slider move may compute twice, and each further step would repeat it).
    void showComputed(ui::Control& where, numeric::Variant& amount);
    void endComputation();
    void forgetTooLarge() { tooLargeShown_ = computedTooLarge_ = false; }

    // The printed page's head: the product name and the logo.
    void printFrame(ui::Printer& printer);

private:
    // The rate fields from a rate-slider position, and the box showing it.
    void rateFromSlider();

    Limits limits_;
    int computationFollows_ = 0;
    bool computedTooLarge_ = false;  // in the computation running
    bool tooLargeShown_ = false;
};

// The "Base" choice: two amount boxes, the one the user types into is the base and the other
// is computed; the markers beside them tell which. The first box is txtAmount beside lblAAA,
// the second txtPay (txtTom in frmBond) beside lblPPP.
class BaseChoiceForm : public FinanceForm {
public:
    using FinanceForm::FinanceForm;

    // Entering a box clears both amounts; the box's own marker shows "Base", the other's
    // nothing, and its text turns blue.
    virtual void txtAmount_GotFocus();
    virtual void txtPay_GotFocus();
    virtual void txtAmount_LostFocus();
    virtual void txtPay_LostFocus();
    virtual void txtAmount_KeyPress(int& KeyAscii);
    virtual void txtPay_KeyPress(int& KeyAscii);
    virtual void lblAAA_Click();
    virtual void lblPPP_Click();

protected:
    // The window's boxes, markers and the fields behind the boxes (exact decimals when typed),
    // named once in the window's override of baseChoice().
    struct BaseChoiceControls {
        ui::TextBox& firstBox;
        ui::TextBox& secondBox;
        ui::Label& firstMarker;
        ui::Label& secondMarker;
        numeric::Variant& firstAmount;
        numeric::Variant& secondAmount;
    };
    virtual BaseChoiceControls baseChoice() = 0;

    // The rule of frmPresent, frmAnnuity and frmBond: a marker beside the second box that is
    // not empty makes the second amount the base.
    bool secondIsBase() { return !baseChoice().secondMarker.Caption().empty(); }
    // A box taking the focus: PubClear, the other box's marker emptied, the box's text blue.
    void chooseBase(ui::TextBox& box, ui::Label& otherMarker);
    // Enter in an amount box: to the rate box while the rate in use lies below `lowestRate`
    // or above 1.5, else to Calculate. The key goes on unchanged.
    void amountEnter(int KeyAscii, double lowestRate = 0);
};

}  // namespace finance
