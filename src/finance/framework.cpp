// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/framework.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "finance/arithmetic.h"
#include "numeric/numeric.h"
#include "print/logo.h"

namespace finance {

namespace {

// Runs the input side of the finance windows on controls that each window names through
// rateAndTerm() and baseChoice(). A change of the rate, the term or an amount is first brought
// into the form's fields and then handed to the window's own PubCalc, which shows its results
// through showComputed and closes with endComputation. Writing a slider from code can run its
// Change handler, so RateBusy and YearBusy mark such writes and keep a value just typed or chosen
// from being overwritten. The free functions set up shared control looks and turn results into
// plain text for tables.
constexpr int HighestRatePosition = 5999;  // not the slider's 6000
// 1.5 is exact in binary, so the tests on the double and on the exact decimal share the same
// limit.
constexpr double HighestRate = 1.5;

numeric::Decimal exactHighestRate() { return numeric::Decimal(15) / numeric::Decimal(10); }

// A refused rate stays in AnnualRate, a double, until PubRate runs again. A rate just above
// 150 % can round onto 1.5 (150.00000000000001 %): the double then steps past it, so that
// every later test of the range refuses it as the exact rate was refused.
double refusedRate(const numeric::Decimal& rate)
{
    const double nearest = rate.toDouble();
    if (rate > exactHighestRate() && nearest <= HighestRate)
        return std::nextafter(HighestRate, std::numeric_limits<double>::infinity());
    return nearest;
}

}  // namespace

std::string plainAmount(const numeric::Variant& amount)
{
    // No value here means the amount has no digits to show, and the caller gets an empty text.
    const auto cents = shownDigits(amount, 2);
    if (!cents)
        return {};
    std::string out = numeric::plainText(*cents);
    const size_t point = out.find('.');
    if (point == std::string::npos)
        out += ".00";
    else
        out.append(point + 3 - out.size(), '0');
    return out;
}

std::string plainFigure(const numeric::Variant& figure)
{
    using Type = numeric::Variant::Type;
    // Types not listed, an empty variant among them, give an empty text.
    switch (figure.type()) {
    case Type::Decimal: {
        const auto exact = figure.toDecimal();
        return exact && exact->ok() ? ui::plainNumber(exact->toDouble()) : std::string();
    }
    case Type::Single: {
        // A single's own shortest text: widened to a double it would show digits never computed.
        const float single = static_cast<float>(figure.number());
        if (!std::isfinite(single))
            return {};
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, single);
        std::string out(text, ec == std::errc() ? end : text);
        // Writes the exponent with a capital, 1E+20 rather than 1e+20.
        std::replace(out.begin(), out.end(), 'e', 'E');
        return out;
    }
    case Type::Integer:
    case Type::Long:
    case Type::Double:
        return ui::plainNumber(figure.number());
    default:
        return {};
    }
}

std::string plainPercent(double rate)
{
    // The multiplication is done in decimals because in doubles 0.07 * 100 gives
    // 7.000000000000001.
    const numeric::Decimal percent = numeric::Decimal::fromDouble(rate) * numeric::Decimal(100);
    return percent.ok() ? percent.toString() : std::string();
}

std::string captionText(std::string_view caption)
{
    std::string out = ui::captionWords(caption);
    // Takes blanks and colons off the end in any mix: "Period : " becomes "Period".
    while (!out.empty() && (out.back() == ' ' || out.back() == ':'))
        out.pop_back();
    return out;
}

ResultsTable& ResultsTable::add(const std::string& caption, const ui::Control& shows, std::string plain)
{
    // A control out of reach gets no row at all, while one that shows nothing keeps its row with
    // an empty value.
    if (!shows.reachable())
        return *this;
    const std::string shown = captionText(shows.Caption());
    const std::string number = ui::plainShown(shown);
    const bool showsNumber = ui::numberOf(number).has_value();
    // A box still being typed in holds what the user typed, not yet taken.
    const std::string figure = shows.hasFocus() ? number : std::move(plain);
    // The plain figure replaces the shown text just where that text is a number, so a message or
    // an empty box is never turned into a figure.
    table_.rows.push_back({captionText(caption), shown.empty() ? std::string() : showsNumber ? figure : shown});
    return *this;
}

ResultsTable& ResultsTable::whole(const std::string& caption, const ui::Control& beside, int value)
{
    if (beside.reachable())
        table_.rows.push_back({captionText(caption), std::to_string(value)});
    return *this;
}

// Adds a row for a set option that can be reached; with none set the table has no such row.
ResultsTable& ResultsTable::choice(const std::string& caption, std::initializer_list<const ui::OptionButton*> options)
{
    for (const ui::OptionButton* option : options)
        if (option->Value() && option->reachable())
            table_.rows.push_back({captionText(caption), captionText(option->Caption())});
    return *this;
}

// The controls share ownership of one offer, and the function inside is called later. Whatever it
// captures has to live as long as a control can still ask for the table.
std::shared_ptr<const ui::Offer> offerTable(std::function<ui::Table()> table, std::initializer_list<ui::Control*> controls)
{
    auto offer = std::make_shared<ui::Offer>();
    offer->table = std::move(table);
    const std::shared_ptr<const ui::Offer> shared = std::move(offer);
    for (ui::Control* c : controls)
        c->setOffer(shared);
    return shared;
}

void designRateBox(ui::TextBox& box, double fontSize)
{
    box.setFont(arial(fontSize, true));
    box.setAlignment(ui::Alignment::Right);
    box.setBackColor(RateBack);
    box.setToolTipText(text::RateTip);
    box.setErasesOnEntry(true);  // its GotFocus empties it
}

void designTermNumbers(ui::Label& years, ui::Label& months, ui::Color back)
{
    for (ui::Label* number : {&years, &months}) {
        number->setFont(arial(12, true));
        number->setAlignment(ui::Alignment::Center);
        number->setBackColor(back);
        number->setBorderStyle(1);
    }
}

void designMarkers(ui::Label& first, ui::Label& second)
{
    for (ui::Label* marker : {&first, &second}) {
        marker->setFont(arial(9, true));
        marker->setAlignment(ui::Alignment::Center);
        marker->setBackColor(MarkerBack);
    }
}

// A design value is no user's change: the window's handler stays out of it.
void designSlider(ui::ScrollBar& bar, int min, int max, int largeChange, int value)
{
    // The range goes in before the position that has to fit it. min may be the larger number, as
    // for the month slider of frmBond, which runs from 600 to 1.
    bar.setMin(min);
    bar.setMax(max);
    bar.setSmallChange(1);
    bar.setLargeChange(largeChange);
    bar.setValue(value);
}

void designRateSlider(ui::ScrollBar& bar, int min, int max, int largeChange, int value)
{
    designSlider(bar, min, max, largeChange, value);
    // One step is 0.005 %, so position 2000 is told as 10.
    bar.setShownPerStep(100.0 / 20000);  // the percent the rate box shows
}

void tellTerm(ui::ScrollBar& years, ui::ScrollBar& months, ui::Label& yearLabel, ui::Label& monthLabel)
{
    // Reads the captions at each call, so the sliders follow the labels without being told again.
    // It holds references: the labels have to outlive the sliders' use of it.
    const auto term = [&yearLabel, &monthLabel] { return yearLabel.Caption() + " Yr " + monthLabel.Caption() + " Mn"; };
    years.shownText = term;
    months.shownText = term;
    yearLabel.setShownName("Yr");
    monthLabel.setShownName("Mn");
}

FinanceForm::FinanceForm(ui::Desktop& desktop, std::string name, Limits limits)
    : Form(desktop, std::move(name)), limits_(limits)
{
}

void FinanceForm::message(const std::string& text)
{
    MsgBox(text, ui::MsgIcon::Exclamation, text::ErrorTitle);
}

void FinanceForm::pasteUnanswered(ui::TextBox& box)
{
    // Told apart by address: a box other than the rate box is answered as an amount box.
    message(&box == &rateAndTerm().rateBox ? text::RateNotNumeric : text::NumbersOnly);
}

// ---- the rate ----

bool FinanceForm::rateInRange(const numeric::Decimal& rate) const
{
    // Both ends are accepted, 0 and exactly 150 %.
    return rate >= numeric::Decimal(0) && rate <= exactHighestRate();
}

double FinanceForm::sliderRate(int position) const
{
    // Position 10 is the first to count, 10 / 20000 = 0.0005 or 0.05 %.
    return position < 10 ? 0.0 : position / 20000.0;
}

// Takes the rate from the box, or from the slider when the box is empty. A refusal empties the box
// and returns the focus to it, so unless something is typed the next call uses the slider.
void FinanceForm::PubRate()
{
    ui::TextBox& box = rateAndTerm().rateBox;
    const std::string typed = box.Text();
    if (typed.empty()) {
        rateFromSlider();
        return;
    }
    // Text that is no number leaves AnnualRate as it was.
    if (!numeric::IsNumeric(typed)) {
        message(text::RateNotNumeric);
        box.setText("");
        box.SetFocus();
        return;
    }
    const auto exact = numeric::CDec(typed);
    bool accepted = false;
    if (exact) {
        // The range is tested on this exact rate, before the rounding to the box's five decimals
        // can bring it back within the limit.
        const numeric::Decimal rate = *exact / numeric::Decimal(100);
        box.setText(numeric::Format(rate * numeric::Decimal(100), text::TypedRateFormat));
        accepted = rateInRange(rate);
        // A refused rate stays in use until PubRate runs again.
        AnnualRate = refusedRate(rate);
    } else {
        // Beyond the exact decimal's range, so far beyond 150 %: refused like any rate out of
        // range, and kept so that the next computation reads the rate again.
        AnnualRate = numeric::CDbl(typed).value_or(std::numeric_limits<double>::max()) / 100;
    }
    // An accepted rate is tested once more as the box now shows it, since rounding may have made
    // it one that the window cannot use.
    std::string refusal = accepted ? shownRateRefusal(numeric::Val(box.Text()).value_or(0) / 100) : rateRangeText();
    if (!refusal.empty()) {
        message(refusal);
        box.setText("");
        box.SetFocus();
        return;
    }
    // Marks the slider write below as PubRate's own; otherwise scrRate_Change would replace the
    // typed rate by the slider's.
    RateBusy = 1;
    // The rate in use is the one shown: 7.123456 typed appears as 7.12346 and is computed as
    // 0.0712346.
    AnnualRate = numeric::Val(box.Text()).value_or(0) / 100;
    RateScroll = AnnualRate * 20000;
    MonthlyRate = AnnualRate / 12;
    RateFactor = MonthlyRate + 1;
    // Limits just the slider's position, not the rate: 150 % is position 30000 and stops at 5999,
    // while AnnualRate stays 1.5.
    ScrollPos = std::clamp(RateScroll, static_cast<double>(limits_.lowestRatePosition),
                           static_cast<double>(HighestRatePosition));
    rateAndTerm().rateSlider.setValue(numeric::CInt(ScrollPos).value_or(HighestRatePosition));
    // Needed when the slider already stood there and no Change handler cleared the flag; the
    // user's next move would otherwise be ignored.
    RateBusy = 0;
}

void FinanceForm::rateFromSlider()
{
    const RateAndTermControls c = rateAndTerm();
    // AnnualRate comes from the position, not from the formatted text, so it keeps digits that the
    // box may round away.
    AnnualRate = sliderRate(c.rateSlider.Value());
    c.rateBox.setText(numeric::Format(AnnualRate * 100, text::SliderRateFormat));
    RateScroll = AnnualRate * 20000;
    MonthlyRate = AnnualRate / 12;
    RateFactor = MonthlyRate + 1;
}

void FinanceForm::scrRate_Change()
{
    // PubRate's own write: the typed rate stays as typed, not reduced to the slider's steps.
    if (RateBusy == 0) {
        rateFromSlider();
        PubCalc();
    }
    RateBusy = 0;
}

bool FinanceForm::rateOutOfRange() const
{
    return AnnualRate < 0 || AnnualRate > HighestRate;
}

void FinanceForm::txtRate_GotFocus()
{
    // If nothing is typed, leaving the box makes PubRate take the slider's rate.
    rateAndTerm().rateBox.setText("");
}

void FinanceForm::txtRate_LostFocus()
{
    // The rate comes first, as PubCalc reads AnnualRate. After a refusal PubCalc still runs.
    PubRate();
    PubCalc();
}

void FinanceForm::txtRate_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::keys::Return)
        rateAndTerm().yearSlider.SetFocus();
}

void FinanceForm::lblRate_Click()
{
    rateAndTerm().rateBox.SetFocus();
}

// ---- the term ----

void FinanceForm::PubYears()
{
    const RateAndTermControls c = rateAndTerm();
    ui::ScrollBar& years = c.yearSlider;
    // One step down from Y + 1 years and some months lands on Y + 1 years and 0 months.
    if (TermYears == years.Value() + 1 && ExtraMonths > 0) {
        years.setValue(TermYears);
        ExtraMonths = 0;
    }
    TermYears = years.Value();
    // The cap holds for whole years only. With a cap of 50, a step up from 49 Yr 5 Mn gives 49
    // years, 588 months, rather than a term past the cap.
    if (TermYears == limits_.yearCap && ExtraMonths > 0)
        TermYears = limits_.yearCap - 1;
    // PubMonths moving the year slider keeps its month count.
    if (YearBusy == 0)
        TermMonths = TermYears * 12;
    YearBusy = 0;
    // The year slider at 0 would mean no term at all; it becomes 1 month.
    if (TermMonths < 1)
        TermMonths = 1;
    // When this moves the slider, its Change handler runs PubMonths, which works out ExtraMonths
    // again from TermMonths. The labels are therefore written afterwards.
    c.monthSlider.setValue(TermMonths);
    c.yearLabel.setCaption(std::to_string(TermYears));
    c.monthLabel.setCaption(ExtraMonths.toString());
}

void FinanceForm::PubMonths()
{
    const RateAndTermControls c = rateAndTerm();
    TermMonths = c.monthSlider.Value();
    // 41 months give Int(41 / 12) = 3 years, and the next line leaves 5 months.
    TermYears = static_cast<int>(numeric::Int(TermMonths / 12.0));
    ExtraMonths = TermMonths - 12 * TermYears;
    c.monthLabel.setCaption(ExtraMonths.toString());
    // Without this flag the year slider's handler would cut 41 months down to 36. It is cleared
    // below too, for the case that the slider did not move.
    YearBusy = -1;
    c.yearSlider.setValue(TermYears);
    YearBusy = 0;
    // A year slider whose lowest value is 1 (frmPresent) stays there for a term under a year,
    // and the term keeps its own 0 years.
    TermYears = static_cast<int>(numeric::Int(TermMonths / 12.0));
    c.yearLabel.setCaption(std::to_string(TermYears));
}

void FinanceForm::scrYear_Change()
{
    // Moving one slider can move the other and compute along the way; the PubCalc that follows
    // works on the settled term.
    moveTermBeforeComputing([this] { PubYears(); });
    PubCalc();
}

void FinanceForm::scrMonth_Change()
{
    moveTermBeforeComputing([this] { PubMonths(); });
    PubCalc();
}

// ---- buttons and printing ----

void FinanceForm::cmdCalculate_Click()
{
    PubCalc();
}

void FinanceForm::cmdClear_Click()
{
    PubClear();
}

void FinanceForm::cmdPrint_Click()
{
    // Brings the results up to date first, since both the test for an amount and the page read the
    // fields.
    PubCalc();
    if (!hasAmountToPrint())
        return;
    PrintAnswer = AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None) ? 6 : 7;
    if (PrintAnswer != 6)
        return;
    ui::Printer& p = printer();
    // The frame is drawn before the font and the colour are set, so that whatever it uses does not
    // carry over into printBody.
    printFrame(p);
    p.setFontSize(14);
    p.ForeColor = ui::colors::Black;
    printBody(p);
    p.EndDoc();
}

void FinanceForm::printFrame(ui::Printer& p)
{
    print::PubSignature(p, 2000, LogoX, LogoY);
}

// ---- amounts ----

bool FinanceForm::storeAmount(ui::TextBox& box, numeric::Variant& field, bool negativeAllowed, const char* pattern)
{
    // Leaves the field untouched and returns false, so that a caller can skip its computation.
    auto refuse = [&](const char* text) {
        message(text);
        box.setText("");
        box.SetFocus();
        return false;
    };
    std::string typed = box.Text();
    if (!typed.empty() && !numeric::IsNumeric(typed))
        return refuse(text::NumbersOnly);
    // Val stops at the first character it cannot read, a grouping comma included.
    if (!negativeAllowed && numeric::Val(typed).value_or(0) < 0)
        return refuse(text::PositiveOnly);
    // An empty box counts as 0, so merely passing through one stores a zero amount.
    if (typed.empty()) {
        typed = "0";
        box.setText(typed);
    }
    // A number the exact decimal cannot hold.
    const auto value = numeric::CDec(typed);
    if (!value)
        return refuse(text::AmountTooLarge);
    // The field keeps all the digits typed; only the box is rounded. 100.256 shows as 100.26 and
    // is computed as 100.256.
    field = *value;
    // Ends the blue that chooseBase gave the text while it was being typed.
    box.setForeColor(ui::colors::Black);
    box.setText(numeric::Format(field, pattern ? std::string(pattern) : AmountFormat));
    return true;
}

// ---- computed amounts ----

void FinanceForm::showComputed(ui::Control& where, numeric::Variant& amount)
{
    if (withinDecimal(amount)) {
        where.setCaption(numeric::Format(amount, AmountFormat));
        return;
    }
    // The table and the printed page read this field later, so it must not keep a value that the
    // window does not show.
    amount = 0;
    where.setCaption("");
    // Only noted here; the message waits for endComputation, when the fields and boxes are
    // settled.
    computedTooLarge_ = true;
}

void FinanceForm::endComputation()
{
    // The first flag belongs to the computation just done, the second remembers that the user has
    // been told. Three steps in a row that are too large give one message; a result that fits in
    // between allows another.
    if (computedTooLarge_ && !tooLargeShown_) {
        tooLargeShown_ = true;
        message(text::ResultTooLarge);
    } else if (!computedTooLarge_) {
        tooLargeShown_ = false;
    }
    computedTooLarge_ = false;
}

// ---- the "Base" choice ----

void BaseChoiceForm::chooseBase(ui::TextBox& box, ui::Label& otherMarker)
{
    // Has to come first: a PubClear such as that of frmBond writes "Base" into both markers, and
    // the next line then empties the one that is not the base.
    PubClear();
    otherMarker.setCaption("");
    box.setForeColor(Blue);
}

void BaseChoiceForm::txtAmount_GotFocus()
{
    const BaseChoiceControls c = baseChoice();
    chooseBase(c.firstBox, c.secondMarker);
    c.firstMarker.setCaption(text::Base);
}

void BaseChoiceForm::txtPay_GotFocus()
{
    const BaseChoiceControls c = baseChoice();
    chooseBase(c.secondBox, c.firstMarker);
    c.secondMarker.setCaption(text::Base);
}

void BaseChoiceForm::txtAmount_LostFocus()
{
    const BaseChoiceControls c = baseChoice();
    // A refused amount starts no computation; the message has been shown and the box has the focus
    // again.
    if (storeAmount(c.firstBox, c.firstAmount))
        PubCalc();
}

void BaseChoiceForm::txtPay_LostFocus()
{
    const BaseChoiceControls c = baseChoice();
    if (storeAmount(c.secondBox, c.secondAmount))
        PubCalc();
}

void BaseChoiceForm::amountEnter(int KeyAscii, double lowestRate)
{
    if (KeyAscii != ui::keys::Return)
        return;
    // lowestRate lets a window that cannot use a zero rate send the user back to the rate box.
    // Moving the focus is also what stores the amount, through the LostFocus handler of its box.
    if (AnnualRate < lowestRate || AnnualRate > HighestRate)
        rateAndTerm().rateBox.SetFocus();
    else
        rateAndTerm().calculateButton.SetFocus();
}

void BaseChoiceForm::txtAmount_KeyPress(int& KeyAscii)
{
    amountEnter(KeyAscii);
}

void BaseChoiceForm::txtPay_KeyPress(int& KeyAscii)
{
    amountEnter(KeyAscii);
}

void BaseChoiceForm::lblAAA_Click()
{
    // Goes through the focus, so a click on a marker clears both amounts just as entering its box
    // does.
    baseChoice().firstBox.SetFocus();
}

void BaseChoiceForm::lblPPP_Click()
{
    baseChoice().secondBox.SetFocus();
}

}  // namespace finance
