#include "finance/framework.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "numeric/numeric.h"
#include "print/logo.h"
#include "shell/frmMain.h"

namespace finance {

namespace {

constexpr int Enter = ui::keys::Return;
constexpr int HighestRatePosition = 5999;  // not the slider's 6000

std::vector<std::unique_ptr<ui::Frame>> buildFrames(ui::Form& form, const Settings& s)
{
    std::vector<std::unique_ptr<ui::Frame>> frames;
    for (const FrameDesign& f : s.frames) {
        ui::Container* parent = &form;
        for (const auto& built : frames)
            if (built->name() == f.place.frame)
                parent = built.get();
        auto& frame = *frames.emplace_back(std::make_unique<ui::Frame>(*parent, f.name, f.place.rect, f.caption));
        frame.setBackColor(f.backColor);
        frame.setBorderStyle(f.borderStyle);
    }
    return frames;
}

void design(ui::ScrollBar& bar, const SliderDesign& d)
{
    bar.setMin(d.min);
    bar.setMax(d.max);
    bar.setSmallChange(1);
    bar.setLargeChange(d.largeChange);
    bar.setValue(d.value);
}

}  // namespace

FinanceForm::FinanceForm(ui::Desktop& desktop, std::string name, Settings settings)
    : Form(desktop, std::move(name))
    , settings_(std::move(settings))
    , frames_(buildFrames(*this, settings_))
    , lblRate(container(settings_.lblRate.place.frame), settings_.lblRate.name, settings_.lblRate.place.rect,
              settings_.rateCaption)
    , txtRate(container(settings_.txtRate.place.frame), settings_.txtRate.name, settings_.txtRate.place.rect)
    , scrRate(container(settings_.scrRate.place.frame), settings_.scrRate.name, settings_.scrRate.place.rect)
    , scrYear(container(settings_.scrYear.place.frame), settings_.scrYear.name, settings_.scrYear.place.rect)
    , scrMonth(container(settings_.scrMonth.place.frame), settings_.scrMonth.name, settings_.scrMonth.place.rect)
    , lblYears(container(settings_.lblYears.place.frame), settings_.lblYears.name, settings_.lblYears.place.rect,
               settings_.yearsCaption)
    , lblMonth(container(settings_.lblMonth.place.frame), settings_.lblMonth.name, settings_.lblMonth.place.rect,
               settings_.monthCaption)
    , cmdCalculate(container(settings_.cmdCalculate.place.frame), settings_.cmdCalculate.name,
                   settings_.cmdCalculate.place.rect, settings_.calculateCaption)
    , cmdClear(container(settings_.cmdClear.place.frame), settings_.cmdClear.name, settings_.cmdClear.place.rect,
               "Clear")
    , cmdPrint(container(settings_.cmdPrint.place.frame), settings_.cmdPrint.name, settings_.cmdPrint.place.rect,
               "Print")
{
    setCaption(settings_.caption);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(settings_.clientWidth, settings_.clientHeight);
    setBackColor(settings_.backColor);

    txtRate.setBackColor(RateBack);
    txtRate.setToolTipText(text::RateTip);
    txtRate.setTabIndex(0);
    design(scrRate, settings_.rate);
    design(scrYear, settings_.year);
    design(scrMonth, settings_.month);
    cmdClear.setToolTipText(text::ClearTip);

    for (const OptionDesign& o : settings_.options) {
        auto& option = *options_.emplace_back(
            std::make_unique<ui::OptionButton>(container(o.place.frame), o.name, o.place.rect, o.caption));
        option.setToolTipText(o.toolTip);
        if (o.selected)
            option.setValue(true);
    }

    lblRate.onClick = [this] { lblRate_Click(); };
    txtRate.onGotFocus = [this] { txtRate_GotFocus(); };
    txtRate.onLostFocus = [this] { txtRate_LostFocus(); };
    txtRate.onKeyPress = [this](int& k) { txtRate_KeyPress(k); };
    scrRate.onChange = [this] { scrRate_Change(); };
    scrYear.onChange = [this] { scrYear_Change(); };
    scrMonth.onChange = [this] { scrMonth_Change(); };
    cmdCalculate.onClick = [this] { cmdCalculate_Click(); };
    cmdClear.onClick = [this] { cmdClear_Click(); };
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
}

ui::Container& FinanceForm::container(const std::string& frame)
{
    if (frame.empty())
        return *this;
    return this->frame(frame);
}

ui::Frame& FinanceForm::frame(const std::string& name)
{
    for (const auto& f : frames_)
        if (f->name() == name)
            return *f;
    // A window's settings name only its own frames; a wrong name is a design error.
    throw std::logic_error("no frame " + name + " in " + this->name());
}

ui::OptionButton& FinanceForm::option(const std::string& name)
{
    for (const auto& o : options_)
        if (o->name() == name)
            return *o;
    throw std::logic_error("no option " + name + " in " + this->name());
}

void FinanceForm::message(const std::string& text)
{
    MsgBox(text, ui::MsgIcon::Exclamation, text::ErrorTitle);
}

void FinanceForm::Form_Load()
{
    setTop(shell::LauncherHeight(desktop()) + 360);
    loadInputs();
    AmountFormat = text::AmountFormat;
}

// ---- the rate ----

void FinanceForm::PubRate()
{
    const std::string typed = txtRate.Text();
    if (typed.empty()) {
        rateFromSlider();
        return;
    }
    if (!numeric::IsNumeric(typed)) {
        message(text::RateNotNumeric);
        txtRate.setText("");
        txtRate.SetFocus();
        return;
    }
    const auto exact = numeric::CDec(typed);
    bool accepted = false;
    if (exact) {
        const numeric::Decimal rate = *exact / numeric::Decimal(100);
        AnnualRate = rate.toDouble();
        txtRate.setText(numeric::Format(rate * numeric::Decimal(100), text::TypedRateFormat));
        const numeric::Decimal highest = *numeric::CDec("1.5");
        accepted = rate <= highest && (settings_.acceptsZeroRate ? rate >= numeric::Decimal(0) : rate > numeric::Decimal(0));
    } else {
        // Beyond the exact decimal's range, so far beyond 150 %: refused like any rate out of
        // range, and kept so that the next computation reads the rate again.
        AnnualRate = numeric::CDbl(typed).value_or(std::numeric_limits<double>::max()) / 100;
    }
    if (!accepted) {
        message(settings_.rateRangeMessage);
        txtRate.setText("");
        txtRate.SetFocus();
        return;
    }
    RateBusy = 1;
    AnnualRate = numeric::Val(txtRate.Text()).value_or(0) / 100;
    RateScroll = AnnualRate * 20000;
    MonthlyRate = AnnualRate / 12;
    RateFactor = MonthlyRate + 1;
    ScrollPos = std::clamp(RateScroll, static_cast<double>(settings_.lowestRatePosition),
                           static_cast<double>(HighestRatePosition));
    scrRate.setValue(numeric::CInt(ScrollPos).value_or(HighestRatePosition));
    RateBusy = 0;
}

void FinanceForm::rateFromSlider()
{
    const int position = scrRate.Value();
    AnnualRate = settings_.zeroBelowPosition10 && position < 10 ? 0.0 : position / 20000.0;
    txtRate.setText(numeric::Format(AnnualRate * 100, text::SliderRateFormat));
    RateScroll = AnnualRate * 20000;
    MonthlyRate = AnnualRate / 12;
    RateFactor = MonthlyRate + 1;
}

void FinanceForm::scrRate_Change()
{
    // PubRate's own write: the typed rate stays as typed, not reduced to the slider's steps.
    if (RateBusy == 0) {
        const int position = scrRate.Value();
        AnnualRate = settings_.zeroBelowPosition10 && position < 10 ? 0.0 : position / 20000.0;
        txtRate.setText(numeric::Format(AnnualRate * 100, text::SliderRateFormat));
        MonthlyRate = AnnualRate / 12;
        RateFactor = MonthlyRate + 1;
        PubCalc();
    }
    RateBusy = 0;
}

bool FinanceForm::rateOutOfRange() const
{
    return AnnualRate < 0 || AnnualRate > 1.5;
}

void FinanceForm::txtRate_GotFocus()
{
    txtRate.setText("");
}

void FinanceForm::txtRate_LostFocus()
{
    PubRate();
    PubCalc();
}

void FinanceForm::txtRate_KeyPress(int& KeyAscii)
{
    if (KeyAscii != Enter)
        return;
    switch (settings_.rateEnter) {
    case RateEnter::ToYearSlider:
        scrYear.SetFocus();
        break;
    case RateEnter::ToCalculate:
        cmdCalculate.SetFocus();
        break;
    case RateEnter::ReadThenCalculate:
        PubRate();
        cmdCalculate.SetFocus();
        break;
    }
}

void FinanceForm::lblRate_Click()
{
    txtRate.SetFocus();
}

// ---- the term ----

void FinanceForm::PubYears()
{
    const int years = scrYear.Value();
    // One step down from Y + 1 years and some months lands on Y + 1 years and 0 months.
    if (TermYears == years + 1 && ExtraMonths > 0) {
        scrYear.setValue(TermYears);
        ExtraMonths = 0;
    }
    TermYears = scrYear.Value();
    if (TermYears == settings_.yearCap && ExtraMonths > 0)
        TermYears = settings_.yearCap - 1;
    // PubMonths moving the year slider keeps its month count.
    if (YearBusy == 0)
        TermMonths = TermYears * 12;
    YearBusy = 0;
    if (TermMonths < 1)
        TermMonths = 1;
    scrMonth.setValue(TermMonths);
    lblYears.setCaption(std::to_string(TermYears));
    lblMonth.setCaption(ExtraMonths.toString());
}

void FinanceForm::PubMonths()
{
    TermMonths = scrMonth.Value();
    TermYears = static_cast<int>(numeric::Int(TermMonths / 12.0));
    ExtraMonths = scrMonth.Value() - 12 * TermYears;
    lblMonth.setCaption(ExtraMonths.toString());
    YearBusy = -1;
    scrYear.setValue(TermYears);
    YearBusy = 0;
    lblYears.setCaption(std::to_string(TermYears));
}

void FinanceForm::scrYear_Change()
{
    PubYears();
    PubCalc();
}

void FinanceForm::scrMonth_Change()
{
    PubMonths();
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
    PubCalc();
    if (!hasAmountToPrint())
        return;
    PrintAnswer = AskYesNo(text::PrintQuestion, text::QuestionTitle, ui::MsgIcon::None) ? 6 : 7;
    if (PrintAnswer != 6)
        return;
    ui::Printer& p = printer();
    printFrame(p);
    p.setFontSize(14);
    p.ForeColor = ui::colors::Black;
    printBody(p);
    p.EndDoc();
}

void FinanceForm::printFrame(ui::Printer& p)
{
    p.CurrentX = 9000;
    p.CurrentY = 2000;
    p.ForeColor = ui::colors::Black;
    p.setFontSize(8);
    p.Print({std::string(text::ProductName)});
    LogoX = 9800;
    LogoY = 1900;
    PubLogo();
}

void FinanceForm::PubLogo()
{
    print::PubLogo(printer(), LogoX, LogoY);
}

// ---- amounts ----

bool FinanceForm::storeAmount(ui::TextBox& box, numeric::Variant& field, bool positiveOnly)
{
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
    if (positiveOnly && numeric::Val(typed).value_or(0) < 0)
        return refuse(text::PositiveOnly);
    if (typed.empty()) {
        typed = "0";
        box.setText(typed);
    }
    // A number beyond the exact decimal's range cannot be stored.
    const auto value = numeric::CDec(typed);
    if (!value)
        return refuse(text::NumbersOnly);
    field = *value;
    box.setForeColor(ui::colors::Black);
    box.setText(numeric::Format(field, AmountFormat));
    return true;
}

void FinanceForm::amountEnter(int KeyAscii)
{
    if (KeyAscii != Enter)
        return;
    if (AnnualRate < settings_.enterRateLowerLimit || AnnualRate > 1.5)
        txtRate.SetFocus();
    else
        cmdCalculate.SetFocus();
}

// ---- the "Base" choice ----

BaseChoiceForm::BaseChoiceForm(ui::Desktop& desktop, std::string name, Settings settings)
    : FinanceForm(desktop, std::move(name), std::move(settings))
    , txtAmount(container(this->settings().txtAmount.place.frame), this->settings().txtAmount.name,
                this->settings().txtAmount.place.rect, " ")
    , txtPay(container(this->settings().txtPay.place.frame), this->settings().txtPay.name,
             this->settings().txtPay.place.rect, " ")
    , lblAAA(container(this->settings().lblAAA.place.frame), this->settings().lblAAA.name,
             this->settings().lblAAA.place.rect, "Base")
    , lblPPP(container(this->settings().lblPPP.place.frame), this->settings().lblPPP.name,
             this->settings().lblPPP.place.rect, "Base")
    , lblAmount(container(this->settings().lblAmount.place.frame), this->settings().lblAmount.name,
                this->settings().lblAmount.place.rect, this->settings().amountCaption)
    , lblPay(container(this->settings().lblPay.place.frame), this->settings().lblPay.name,
             this->settings().lblPay.place.rect, this->settings().payCaption, this->settings().lblPayIndex)
{
    for (ui::TextBox* box : {&txtAmount, &txtPay})
        box->setAlignment(ui::Alignment::Center);
    for (ui::Label* marker : {&lblAAA, &lblPPP})
        marker->setBackColor(MarkerBack);
    lblAAA.setToolTipText(this->settings().amountMarkerTip);
    lblPPP.setToolTipText(this->settings().payMarkerTip);

    txtAmount.onGotFocus = [this] { txtAmount_GotFocus(); };
    txtPay.onGotFocus = [this] { txtPay_GotFocus(); };
    txtAmount.onLostFocus = [this] { txtAmount_LostFocus(); };
    txtPay.onLostFocus = [this] { txtPay_LostFocus(); };
    txtAmount.onKeyPress = [this](int& k) { txtAmount_KeyPress(k); };
    txtPay.onKeyPress = [this](int& k) { txtPay_KeyPress(k); };
    for (ui::Label* label : {&lblAAA, &lblAmount})
        label->onClick = [this] { txtAmount.SetFocus(); };
    for (ui::Label* label : {&lblPPP, &lblPay})
        label->onClick = [this] { txtPay.SetFocus(); };
}

void BaseChoiceForm::bindAmounts(numeric::Variant& first, numeric::Variant& second)
{
    first_ = &first;
    second_ = &second;
}

void BaseChoiceForm::chooseBase(ui::TextBox& box, ui::Label& own, ui::Label& other)
{
    PubClear();
    if (!settings().ownMarkerOnFocus.empty())
        own.setCaption(settings().ownMarkerOnFocus);
    other.setCaption("");
    box.setForeColor(Blue);
}

void BaseChoiceForm::txtAmount_GotFocus()
{
    chooseBase(txtAmount, lblAAA, lblPPP);
}

void BaseChoiceForm::txtPay_GotFocus()
{
    chooseBase(txtPay, lblPPP, lblAAA);
}

void BaseChoiceForm::txtAmount_LostFocus()
{
    if (storeAmount(txtAmount, *first_))
        PubCalc();
}

void BaseChoiceForm::txtPay_LostFocus()
{
    if (storeAmount(txtPay, *second_))
        PubCalc();
}

void BaseChoiceForm::txtAmount_KeyPress(int& KeyAscii)
{
    amountEnter(KeyAscii);
}

void BaseChoiceForm::txtPay_KeyPress(int& KeyAscii)
{
    amountEnter(KeyAscii);
}

}  // namespace finance
