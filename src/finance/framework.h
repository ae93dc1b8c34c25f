// The input framework that five finance windows share: the rate box and rate slider, the
// year and month sliders kept in step, validated amount boxes, the Calculate, Clear and
// Print buttons with the printed page's frame and, in four windows, the "Base" choice
// between two amount boxes. A window gives its design settings and its computation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numeric/variant.h"
#include "ui/desktop.h"

namespace finance {

// The program's texts that the framework shows.
namespace text {
inline constexpr const char* NumbersOnly = " Please Enter Numbers Only ! ";
inline constexpr const char* PositiveOnly = " Please Enter Positive Number ! ";
inline constexpr const char* RateNotNumeric = "Must be Numeric Value";
inline constexpr const char* PrintQuestion = " Print out ??? ";
inline constexpr const char* ErrorTitle = "Vantorel";
inline constexpr const char* QuestionTitle = " Vantorel";
inline constexpr const char* ProductName = "Vantorel";
inline constexpr const char* AmountFormat = "###,###,###,###,##0.##";
inline constexpr const char* TypedRateFormat = "#0.00###";
inline constexpr const char* SliderRateFormat = " #0.00##";  // the blank tells a slider rate from a typed one
inline constexpr const char* RateTip = " Type in or Scroll Bar ";
inline constexpr const char* ClearTip = " Clear inputted data ";
}  // namespace text

inline constexpr ui::Color Blue = 0xFF0000;
inline constexpr ui::Color RateBack = 0xC0FFFF;
inline constexpr ui::Color MarkerBack = 0x8080FF;

// Where a control stands: inside the named frame of the window, or on the form itself.
struct Place {
    std::string frame;
    ui::Rect rect;
};

struct FrameDesign {
    std::string name;
    Place place;
    std::string caption;
    ui::Color backColor = ui::colors::ButtonFace;
    int borderStyle = 1;
};

struct ControlDesign {
    std::string name;
    Place place;
};

struct SliderDesign {
    int min = 0, max = 0, largeChange = 1, value = 0;
};

struct OptionDesign {
    std::string name;
    Place place;
    std::string caption;
    std::string toolTip;
    bool selected = false;
};

enum class RateEnter {
    ToYearSlider,       // the focus moves on; leaving the box reads the rate
    ToCalculate,
    ReadThenCalculate,  // PubRate first, then the focus moves on
};

// One window's design values and the rules where the windows differ.
struct Settings {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;
    ui::Color backColor = ui::colors::ButtonFace;
    std::vector<FrameDesign> frames;  // created in order: a frame may stand in an earlier one

    ControlDesign lblRate{"lblRate", {}}, txtRate{"txtRate", {}}, scrRate{"scrRate", {}}, scrYear{"scrYear", {}},
        scrMonth{"scrMonth", {}}, lblYears{"lblYears", {}}, lblMonth{"lblMonth", {}}, cmdCalculate{"cmdCalculate", {}},
        cmdClear{"cmdClear", {}}, cmdPrint{"cmdPrint", {}};
    std::string rateCaption = "Annual P. Rate";
    std::string calculateCaption = "Calculate";
    std::string yearsCaption, monthCaption;  // the term labels' design captions
    SliderDesign rate, year, month;          // the month slider's Min is its top end, the largest term
    int yearCap = 50;                        // the year slider's largest whole-year term

    // The rate rules. A typed rate is accepted from 0 % (or only above 0 %) to 150 %.
    bool acceptsZeroRate = true;
    std::string rateRangeMessage;
    int lowestRatePosition = 10;   // the lowest slider position PubRate writes
    bool zeroBelowPosition10 = true;  // a slider below position 10 reads as a rate of 0
    double enterRateLowerLimit = 0;   // Enter in an amount box goes to the rate box below this rate
    RateEnter rateEnter = RateEnter::ToYearSlider;

    std::vector<OptionDesign> options;

    // The "Base" choice (windows with two amount boxes).
    ControlDesign txtAmount{"txtAmount", {}}, txtPay{"txtPay", {}}, lblAAA{"lblAAA", {}}, lblPPP{"lblPPP", {}},
        lblAmount{"lblAmount", {}}, lblPay{"lblPay", {}};
    int lblPayIndex = -1;  // lblPay is a one-member control array in some windows
    std::string amountCaption, payCaption, amountMarkerTip, payMarkerTip;
    // The caption a box's own marker takes when the box gets the focus; empty: it keeps the
    // one its clear gave.
    std::string ownMarkerOnFocus;
};

// The rate, the term, the buttons, amount validation and the print frame.
class FinanceForm : public ui::Form {
public:
    FinanceForm(ui::Desktop& desktop, std::string name, Settings settings);

    // The window's load: below the launcher, the window's own start (loadInputs) and the
    // amount pattern.
    void Form_Load() override;

    virtual void PubCalc() = 0;
    virtual void PubClear() = 0;
    void PubRate();
    virtual void PubYears();
    virtual void PubMonths();
    void PubLogo();

    virtual void txtRate_GotFocus();
    void txtRate_LostFocus();
    virtual void txtRate_KeyPress(int& KeyAscii);
    void scrRate_Change();
    void scrYear_Change();
    void scrMonth_Change();
    void cmdCalculate_Click();
    void cmdClear_Click();
    void cmdPrint_Click();
    void lblRate_Click();

    const Settings& settings() const { return settings_; }
    ui::Container& container(const std::string& frame);
    ui::Frame& frame(const std::string& name);
    ui::OptionButton& option(const std::string& name);

private:
    // Declared before the controls: these are built first.
    Settings settings_;
    std::vector<std::unique_ptr<ui::Frame>> frames_;

public:
    ui::Label lblRate;
    ui::TextBox txtRate;
    ui::HScrollBar scrRate;
    ui::HScrollBar scrYear;
    ui::VScrollBar scrMonth;
    ui::Label lblYears;  // lblYear in frmPresent
    ui::Label lblMonth;
    ui::Button cmdCalculate;
    ui::Button cmdClear;
    ui::Button cmdPrint;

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
    // Before the amount pattern is set: PubClear, PubRate, PubMonths and the like.
    virtual void loadInputs() = 0;
    // The amount the print question depends on is above 0.
    virtual bool hasAmountToPrint() const = 0;
    // The page after its frame, in 14-point black type.
    virtual void printBody(ui::Printer& printer) = 0;
    // The product name and the logo at the top right of a printed page.
    void printFrame(ui::Printer& printer);

    // Validates and stores a typed amount; false (after the message, with the box emptied
    // and focused) when it is refused.
    bool storeAmount(ui::TextBox& box, numeric::Variant& field, bool positiveOnly = true);
    // Enter in an amount box: to the rate box while the rate is out of range, else to Calculate.
    void amountEnter(int KeyAscii);
    bool rateOutOfRange() const;
    void message(const std::string& text);

private:
    void rateFromSlider();
    std::vector<std::unique_ptr<ui::OptionButton>> options_;
};

// The "Base" choice: two amount boxes, the one the user types into is the base and the other
// is computed; the markers beside them tell which.
class BaseChoiceForm : public FinanceForm {
public:
    BaseChoiceForm(ui::Desktop& desktop, std::string name, Settings settings);

    void txtAmount_GotFocus();
    void txtPay_GotFocus();
    void txtAmount_LostFocus();
    void txtPay_LostFocus();
    virtual void txtAmount_KeyPress(int& KeyAscii);
    virtual void txtPay_KeyPress(int& KeyAscii);

    ui::TextBox txtAmount;
    ui::TextBox txtPay;
    ui::Label lblAAA;
    ui::Label lblPPP;
    ui::Label lblAmount;
    ui::Label lblPay;

protected:
    // The window's fields behind txtAmount and txtPay, exact decimals when typed.
    void bindAmounts(numeric::Variant& first, numeric::Variant& second);
    // The rule of frmPresent, frmAnnuity and frmBond: a marker beside txtPay that is not empty
    // makes the second amount the base.
    bool secondIsBase() const { return !lblPPP.Caption().empty(); }

private:
    void chooseBase(ui::TextBox& box, ui::Label& own, ui::Label& other);
    numeric::Variant* first_ = nullptr;
    numeric::Variant* second_ = nullptr;
};

}  // namespace finance
