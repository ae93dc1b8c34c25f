#include "finance/annuity.h"

#include <cmath>

#include "finance/arithmetic.h"
#include "numeric/format.h"

namespace finance {

namespace {

namespace caption {
const std::string Window = "  Annuity /  Installment Savings" + std::string(26, ' ') + "연금/적금";
constexpr const char* Marker = " Base ";
constexpr const char* Title = "-  Annuity  /  Installment Savings  -   ";
constexpr const char* PaymentLine = "Monthly Payment :    ";
constexpr const char* FutureLine = "Future Amount :    ";
constexpr const char* RateLine = "Annual P. Rate : ";
constexpr const char* PeriodLine = "Period : ";
constexpr const char* SumLine = "Sum of Payments :    ";
constexpr const char* PrintedRate = " ##0.###### %";
constexpr const char* PrintedPeriod = " ##0 Months";
}  // namespace caption

constexpr ui::Color Ground = 0xE0E0E0;
constexpr ui::Color InputFrame = 0xDDF4FF;
constexpr ui::Color SumBack = 0xE0E0E0;
const char* const Inputs = "Frame1";

Settings annuitySettings()
{
    Settings s;
    s.caption = caption::Window;
    s.clientWidth = 6330;
    s.clientHeight = 4320;
    s.backColor = Ground;
    s.frames = {{Inputs, {"", {120, 120, 4425, 3435}}, "", InputFrame, 1}};

    s.lblPay = {"lblPay", {Inputs, {120, 270, 1455, 435}}};
    s.lblPayIndex = 0;
    s.txtPay = {"txtPay", {Inputs, {1620, 180, 2055, 465}}};
    s.lblPPP = {"lblPPP", {Inputs, {3750, 255, 555, 315}}};
    s.lblRate = {"lblRate", {Inputs, {120, 900, 1455, 255}}};
    s.txtRate = {"txtRate", {Inputs, {1620, 825, 1215, 405}}};
    s.scrRate = {"scrRate", {Inputs, {1620, 1290, 2685, 255}}};
    s.lblYears = {"lblYears", {Inputs, {1620, 1755, 495, 315}}};
    s.lblMonth = {"lblMonth", {Inputs, {2640, 1755, 495, 315}}};
    s.scrYear = {"scrYear", {Inputs, {1620, 2145, 2055, 255}}};
    s.scrMonth = {"scrMonth", {Inputs, {3900, 1665, 255, 735}}};
    s.lblAmount = {"lblAmount", {Inputs, {120, 2835, 1455, 255}}};
    s.txtAmount = {"txtAmount", {Inputs, {1620, 2745, 2055, 465}}};
    s.lblAAA = {"lblAAA", {Inputs, {3750, 2820, 555, 315}}};
    s.cmdCalculate = {"cmdCalculate", {"", {4770, 240, 1335, 495}}};
    s.cmdClear = {"cmdClear", {"", {4770, 855, 1335, 495}}};
    s.cmdPrint = {"cmdPrint", {"", {4770, 1470, 1335, 495}}};

    s.rateCaption = "Annual P. Rate";
    s.amountCaption = "Future Amount";
    s.payCaption = "Monthly  Payment";
    s.amountMarkerTip = " To calculate based on Future Amount  ";
    s.payMarkerTip = " To calculate based on Monthly payment ";
    s.yearsCaption = "3";
    s.monthCaption = "0";
    s.rate = {9, 6000, 20, 2000};
    s.year = {0, 50, 6, 3};
    s.month = {600, 1, 1, 36};
    s.yearCap = 50;
    s.acceptsZeroRate = true;
    s.rateRangeMessage = " 0  -  150 %  here !  ";
    s.lowestRatePosition = 10;
    s.zeroBelowPosition10 = true;
    s.enterRateLowerLimit = 0;
    s.rateEnter = RateEnter::ToYearSlider;
    return s;
}

ui::Font arial(double size, bool bold = false) { return {"Arial", size, bold}; }

}  // namespace

frmAnnuity::frmAnnuity(ui::Desktop& desktop)
    : BaseChoiceForm(desktop, Name, annuitySettings())
    , lblTerm(frame(Inputs), "lblTerm", {120, 1800, 1455, 255}, "Period", 0)
    , lblYr(frame(Inputs), "lblYr", {2115, 1800, 420, 255}, " Yr")
    , lblMn(frame(Inputs), "lblMn", {3135, 1800, 420, 255}, " Mn")
    , lblPct(frame(Inputs), "lblPct", {2835, 900, 435, 255}, "  %")
    , lblSm(*this, "lblSm", {180, 3810, 1740, 255}, "Sum of Payments")
    , lblSum(*this, "lblSum", {1980, 3735, 2055, 405})
    , cmdExit(*this, "cmdExit", {4770, 3690, 1335, 450}, "Exit")
{
    bindAmounts(FutureAmount, Payment);

    for (ui::Label* label : {&lblPay, &lblRate, &lblTerm, &lblAmount, &lblSm}) {
        label->setFont(arial(10, true));
        label->setAlignment(ui::Alignment::Right);
        label->setTransparent(true);
        label->setWordWrap(label == &lblPay);  // the payment's caption takes two lines
    }
    for (ui::Label* unit : {&lblYr, &lblMn, &lblPct}) {
        unit->setFont(arial(10, true));
        unit->setTransparent(true);
    }
    for (ui::Label* number : {&lblYears, &lblMonth}) {
        number->setFont(arial(12, true));
        number->setAlignment(ui::Alignment::Center);
        number->setBackColor(ui::colors::White);
        number->setBorderStyle(1);
    }
    for (ui::Label* marker : {&lblAAA, &lblPPP}) {
        marker->setFont(arial(9, true));
        marker->setAlignment(ui::Alignment::Center);
    }
    for (ui::TextBox* box : {&txtPay, &txtAmount})
        box->setFont(arial(13.5, true));
    txtRate.setFont(arial(12, true));
    txtRate.setAlignment(ui::Alignment::Right);
    lblSum.setFont(arial(12, true));
    lblSum.setAlignment(ui::Alignment::Center);
    lblSum.setBackColor(SumBack);
    lblSum.setBorderStyle(1);
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdPrint, &cmdExit})
        b->setFont(arial(10, true));
    cmdPrint.setToolTipText(" Calculate ");
    cmdExit.setToolTipText(" Close Annuity ");

    // The rate first, then the inputs from top to bottom, then the buttons.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &txtPay,
                                                               &txtAmount, &cmdCalculate, &cmdClear, &cmdPrint,
                                                               &cmdExit})
        c->setTabIndex(tab++);

    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void frmAnnuity::loadInputs()
{
    PubClear();
    PubRate();
    PubMonths();
}

void frmAnnuity::PubClear()
{
    lblAAA.setCaption(caption::Marker);
    lblPPP.setCaption(caption::Marker);
    txtAmount.setText("");
    txtPay.setText("");
    lblSum.setCaption("");
    FutureAmount = 0;
    Payment = 0;
    // The sliders and the term stay: the next step down of the year slider drops the months.
    ExtraMonths = 0;
}

void frmAnnuity::txtRate_GotFocus()
{
    BaseChoiceForm::txtRate_GotFocus();
    if (lblAAA.Caption().empty())
        txtAmount.setText("");
    if (lblPPP.Caption().empty())
        txtPay.setText("");
    lblSum.setCaption("");
}

void frmAnnuity::PubCalc()
{
    if (rateOutOfRange())
        PubRate();
    const double r = AnnualRate;
    const int n = TermMonths;
    // A zero rate is computed without interest, never divided by.
    if (secondIsBase()) {
        if (r == 0) {
            FutureAmount = times(Payment, n);
        } else {
            const numeric::Variant grown = times(times(Payment, RateFactor), std::pow(RateFactor, n) - 1);
            FutureAmount = times(dividedBy(grown, r), 12);
        }
        txtAmount.setText(numeric::Format(FutureAmount, AmountFormat));
    } else {
        if (r == 0) {
            Payment = dividedBy(FutureAmount, n);
        } else {
            DueFactor = 12 * (RateFactor * (std::pow(RateFactor, n) - 1) / r);
            Payment = dividedBy(FutureAmount, DueFactor);
        }
        txtPay.setText(numeric::Format(Payment, AmountFormat));
    }
    // The deposit rounded half up to cents, n times.
    SumOfPayments = dividedBy(times(wholePart(plus(times(Payment, 100), 0.5)), n), 100);
    lblSum.setCaption(numeric::Format(SumOfPayments, AmountFormat));
}

bool frmAnnuity::hasAmountToPrint() const
{
    return FutureAmount > 0;
}

void frmAnnuity::printBody(ui::Printer& p)
{
    using ui::Tab;
    const std::string payment = numeric::Format(Payment, AmountFormat);
    const std::string future = numeric::Format(FutureAmount, AmountFormat);
    const bool depositIsBase = secondIsBase();
    p.Print();
    p.Print({Tab{20}, std::string(caption::Title)});
    p.Print();
    p.Print();
    if (depositIsBase)
        p.Print({Tab{40}, std::string(caption::PaymentLine), payment});
    else
        p.Print({Tab{40}, std::string(caption::FutureLine), future});
    p.Print();
    p.Print({Tab{15}, std::string(caption::RateLine), numeric::Format(AnnualRate, caption::PrintedRate)});
    p.Print({Tab{15}, std::string(caption::PeriodLine),
             numeric::Format(static_cast<double>(TermMonths), caption::PrintedPeriod)});
    p.Print();
    if (depositIsBase)
        p.Print({Tab{40}, std::string(caption::FutureLine), future});
    else
        p.Print({Tab{40}, std::string(caption::PaymentLine), payment});
    p.Print();
    p.Print({Tab{40}, std::string(caption::SumLine), numeric::Format(SumOfPayments, AmountFormat)});
    p.Print();
}

void frmAnnuity::cmdExit_Click()
{
    Unload();
}

}  // namespace finance
