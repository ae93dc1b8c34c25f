// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/bond.h"

#include <cmath>

#include "finance/arithmetic.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "shell/placement.h"

namespace finance {

namespace {

namespace caption {
// Converts a present and a future amount into each other for the rate, the term and the
// compounding chosen in the window. The base classes' handlers bring the input into AnnualRate,
// TermMonths, PresentAmount and FutureAmount; PubCalc reads these with the option buttons, and the
// marker labels decide which amount is given and which is computed. The printed page and the
// results table read the same fields rather than the text on display, so they agree with the
// inputs once PubCalc has run.
const std::string Window = "  Savings/Bond/Draft/Note" + std::string(8, ' ') + "예금/채권/어음";
constexpr const char* YieldFormat = "##0.#####";
constexpr const char* Title = "-  Savings / CD / Bond / Draft / Note  -   ";
constexpr const char* PresentLine = "Present Amount :    ";
constexpr const char* FutureLine = "Future Amount :    ";
constexpr const char* RateLine = "Annual P. Rate : ";
constexpr const char* PeriodLine = "Period : ";
constexpr const char* YieldLine = "Annual P. Yield :    ";
constexpr const char* PrintedRate = " ##0.###### %";
constexpr const char* PrintedPeriod = " ###0 Months. ";
}  // namespace caption

constexpr ui::Color Ground = 0xE0E0E0;
constexpr ui::Color TermBack = 0xC0E0FF;
constexpr ui::Color OptionsBack = 0xD7D7D7;
constexpr ui::Color OptionBack = 0xDDFFBB;

}  // namespace

// yearCap repeats the year slider's maximum of 50 set below, and the month slider's 600 is 50 x
// 12. The three have to change together, since PubYears and PubMonths carry the term from one
// slider to the other.
frmBond::frmBond(ui::Desktop& desktop) : BaseChoiceForm(desktop, Name, {.yearCap = 50, .lowestRatePosition = 10})
{
    setCaption(caption::Window);
    CloseOnEscape = true;  // no Exit button: Escape does what the close box does
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(6330, 3615);
    setBackColor(Ground);

    // Position 2000 is 2000 / 20000 = 0.1, a starting rate of 10 %. Position 9 lies below the 10
    // from which sliderRate counts, so the low end of the slider gives a zero rate.
    designRateSlider(scrRate, 9, 6000, 20, 2000);
    // 3 years here and 36 months on the next slider state the same term twice and have to agree.
    designSlider(scrYear, 0, 50, 6, 3);
    designSlider(scrMonth, 600, 1, 1, 36);  // Min on top: the up arrow adds a month
    tellTerm(scrYear, scrMonth, lblYears, lblMonth);
    optDay.setValue(true);

    Frame4.setBackColor(OptionsBack);
    Frame4.setFont(arial(9, true));
    for (ui::OptionButton* o : {&optDay, &optOne, &optThree, &optSix, &optYear}) {
        o->setFont(arial(10, true));
        o->setBackColor(OptionBack);
    }
    optThree.setToolTipText(" default ");
    for (ui::Label* label : {&lblRate, &lblTerms, &lblPresent, &lblPay, &lblAPY1, &lblAPY2}) {
        label->setFont(arial(10, true));
        label->setAlignment(ui::Alignment::Right);
        label->setTransparent(true);
        label->setWordWrap(false);
    }
    // The yield shows inside its caption's gap, and is heard by the caption's words.
    lblAPY2.setShownName("Annual P. Yield");
    for (ui::Label* unit : {&lblYr, &lblMn, &lblPct}) {
        unit->setFont(arial(10, true));
        unit->setTransparent(true);
    }
    designTermNumbers(lblYears, lblMonth, TermBack);
    designMarkers(lblAAA, lblPPP);
    lblAAA.setToolTipText(" To calculate based on Present Amount ");
    lblPPP.setToolTipText(" To calculate based on Future Amount ");
    for (ui::TextBox* box : {&txtAmount, &txtTom}) {
        box->setFont(arial(13.5, true));
        box->setAlignment(ui::Alignment::Center);
        box->setErasesOnEntry(true);  // its GotFocus clears both amounts
    }
    designRateBox(txtRate);
    for (ui::Button* b : {&cmdCalculate, &cmdClear, &cmdPrint})
        b->setFont(arial(10, true));
    cmdCalculate.setToolTipText(" Calculate ");
    cmdClear.setToolTipText(text::ClearTip);
    cmdPrint.setToolTipText(" Calculate ");

    // Tab goes as the window reads, round from the rate where the focus starts; it only passes
    // through an amount box, whose focus would clear both.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtRate, &scrRate, &scrYear, &scrMonth, &txtAmount,
                                                               &txtTom, &optDay, &optOne, &optThree, &optSix, &optYear,
                                                               &cmdCalculate, &cmdClear, &cmdPrint})
        c->setTabIndex(tab++);

    // The lambda reads the fields when the table is asked for, not now. It captures this; the
    // controls that hold the offer are members of the same form.
    offerTable([this] { return resultsTable(); },
               {&lblRate, &txtRate, &lblPct, &lblTerms, &lblYears, &lblYr, &lblMonth, &lblMn, &lblPresent, &txtAmount,
                &lblAAA, &lblPay, &txtTom, &lblPPP, &lblAPY1, &lblAPY2, &Frame4, &cmdCalculate, &cmdPrint});
}

// Every opening clears the amounts; the term comes from the year slider.
void frmBond::Form_Load()
{
    shell::placeBelowLauncher(*this);
    PubClear();
    // An empty rate box makes this take the rate from the slider; a rate still typed there is read
    // again.
    PubRate();
    PubYears();
    AmountFormat = text::AmountFormat;
}

// With both markers at "Base", secondIsBase() holds until a box takes the focus and chooseBase
// empties the marker of the other one. The rate and the term are not touched.
void frmBond::PubClear()
{
    PresentAmount = 0;
    FutureAmount = 0;
    lblAAA.setCaption(text::Base);
    lblPPP.setCaption(text::Base);
    txtAmount.setText("");
    txtTom.setText("");
    // The next result beyond the range is then announced again, even if the last one already was.
    forgetTooLarge();
}

void frmBond::txtRate_GotFocus()
{
    BaseChoiceForm::txtRate_GotFocus();
    lblAPY2.setCaption("");
    // An empty marker belongs to the computed box. Just the text goes; the amount fields keep
    // their values, and leaving the rate box computes the result anew.
    if (lblPPP.Caption().empty())
        txtTom.setText("");
    if (lblAAA.Caption().empty())
        txtAmount.setText("");
}

void frmBond::txtRate_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::keys::Return)
        cmdCalculate.SetFocus();
}

// PubCalc looks at the option buttons itself, so the five option handlers need only start it.
void frmBond::optDay_Click()
{
    PubCalc();
}

void frmBond::optOne_Click()
{
    PubCalc();
}

void frmBond::optThree_Click()
{
    PubCalc();
}

void frmBond::optSix_Click()
{
    PubCalc();
}

void frmBond::optYear_Click()
{
    PubCalc();
}

// Focusing the box runs txtAmount_GotFocus, so a click on this caption also clears both amounts
// and makes the present amount the base. lblPay does the same for the future amount.
void frmBond::lblPresent_Click()
{
    txtAmount.SetFocus();
}

void frmBond::lblPay_Click(int)
{
    txtTom.SetFocus();
}

void frmBond::PubCalc()
{
    // A refused rate leaves AnnualRate out of range and the rate box empty, so this second reading
    // falls back to the slider's rate.
    if (rateOutOfRange())
        PubRate();
    const double r = AnnualRate;
    // Whole periods compound; the months left over earn simple monthly interest.
    double compound = 1, simple = 1;
    // Splits the term and sets both growth factors. 20 months in periods of 6 give 3 periods and
    // RestMonths 2; at r = 0.12 that is compound = 1.06^3 and simple = 1.02. A term shorter than
    // one period has 0 periods, so compound is 1 and the whole term earns simple interest.
    auto periodsOf = [&](int months, double periodRate) {
        const int periods = static_cast<int>(numeric::Int(TermMonths / static_cast<double>(months)));
        RestMonths = static_cast<int16_t>(TermMonths - months * periods);
        compound = std::pow(1 + periodRate, periods);
        simple = 1 + r / 12 * RestMonths;
        return periods;
    };
    if (optYear.Value()) {
        periodsOf(12, r);
        // Compounding once a year makes the yield equal to the annual rate.
        AnnualYield = r;
    } else if (optSix.Value()) {
        HalfYears = periodsOf(6, r / 2);
        // Two half-years at r = 0.1 give 1.05^2 - 1 = 0.1025, a yield of 10.25 %. The yield
        // depends on the rate and the compounding, not on the term.
        AnnualYield = std::pow(1 + r / 2, 2) - 1;
    } else if (optThree.Value()) {
        Quarters = periodsOf(3, r / 4);
        AnnualYield = std::pow(1 + r / 4, 4) - 1;
    } else if (optDay.Value()) {
        // Every day of the term compounds, n months counting n x 365 / 12 days, so that a
        // year grows by the yield shown.
        compound = std::pow(1 + r / 365, TermMonths * 365.0 / 12);
        AnnualYield = std::pow(1 + r / 365, 365) - 1;
    } else {
        // The term is counted in whole months, so nothing is left over and simple stays 1.
        compound = std::pow(1 + r / 12, TermMonths);
        AnnualYield = std::pow(1 + r / 12, 12) - 1;
    }
    // Both directions use the same two factors, so dividing here undoes the multiplication below.
    // The computed amount goes into its field as well as its box.
    if (secondIsBase()) {
        PresentAmount = dividedBy(dividedBy(FutureAmount, compound), simple);
        // showComputed can set the field to 0 when the result is beyond the decimal's range, so it
        // gets the field itself, not a copy.
        showComputed(txtAmount, PresentAmount);
    } else {
        FutureAmount = times(times(PresentAmount, compound), simple);
        showComputed(txtTom, FutureAmount);
    }
    lblAPY2.setCaption(numeric::Format(AnnualYield * 100, caption::YieldFormat));
    // Has to come after showComputed, whose too-large flag it reports and resets.
    endComputation();
}

const char* frmBond::compounding() const
{
    if (optDay.Value())
        return "Compound by Daily.";
    if (optThree.Value())
        return "Compound by 3 Months.";
    if (optSix.Value())
        return "Compound by 6 Months.";
    if (optYear.Value())
        return "Compound by Yearly.";
    // Monthly is what remains when no other option is set, as in the last branch of PubCalc; a new
    // option needs a case in both.
    return "Compound by Monthly.";
}

ui::Table frmBond::resultsTable() const
{
    return ResultsTable("Savings and bond results")
        .add(lblRate.Caption() + " (%)", txtRate, plainPercent(AnnualRate))
        .whole(lblTerms.Caption() + " (months)", lblYears, TermMonths)
        .add(lblPresent.Caption(), txtAmount, plainAmount(PresentAmount))
        .add(lblPay.Caption(), txtTom, plainAmount(FutureAmount))
        .choice(Frame4.Caption(), {&optDay, &optOne, &optThree, &optSix, &optYear})
        .add("Annual P. Yield (%)", lblAPY2, plainFigure(AnnualYield * 100))
        .table();
}

// PubCalc has just run when cmdPrint_Click asks, so a present amount computed from the future one
// counts too. One that came out too large is 0, and nothing is printed.
bool frmBond::hasAmountToPrint() const
{
    return PresentAmount > 0;
}

void frmBond::printBody(ui::Printer& p)
{
    using ui::Tab;
    const std::string present = numeric::Format(PresentAmount, AmountFormat);
    const std::string future = numeric::Format(FutureAmount, AmountFormat);
    // The marker tells which amount the user gave: that one is printed above the rate and the
    // period, the computed one below them.
    const bool presentGiven = !lblAAA.Caption().empty();
    p.Print({Tab{20}, std::string(caption::Title)});
    p.Print();
    p.Print();
    if (presentGiven)
        p.Print({Tab{15}, std::string(caption::PresentLine), present});
    else
        p.Print({Tab{15}, std::string(caption::FutureLine), future});
    p.Print();
    p.Print({Tab{15}, std::string(caption::RateLine), numeric::Format(AnnualRate, caption::PrintedRate), ui::Spc{10},
             std::string(compounding())});
    p.Print();
    p.Print({Tab{15}, std::string(caption::PeriodLine),
             numeric::Format(static_cast<double>(TermMonths), caption::PrintedPeriod)});
    p.Print();
    p.Print();
    if (presentGiven)
        p.Print({Tab{20}, std::string(caption::FutureLine), future});
    else
        p.Print({Tab{20}, std::string(caption::PresentLine), present});
    p.Print();
    // The pattern carries the % sign, so the yield goes in as a fraction; the window's YieldFormat
    // has none and gets the yield times 100.
    p.Print({Tab{20}, std::string(caption::YieldLine), numeric::Format(AnnualYield, caption::PrintedRate)});
    p.Print();
}

}  // namespace finance
