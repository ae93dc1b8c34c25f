// The scientific calculator window: its controls, its state record and its procedures.
// The procedures are spread over files by topic (display, clearing, availability...).
#pragma once

#include <string>

#include "calc/engine/kavocalc_controls.h"
#include "calc/engine/kavocalc_state.h"
#include "ui/desktop.h"

namespace calc {

class KavoCalc : public ui::Form, public KavoCalcControls, public KavoCalcState {
public:
    static constexpr const char* Name = "KavoCalc";
    explicit KavoCalc(ui::Desktop& desktop);

    void Form_Load() override;

    // Display and formula line.
    void PubShow(ui::Control& target, Variant& value);
    void PubReadout(Variant& value);
    void PubReadComma();
    void PubLast();
    void PubFormula2(const Variant& value);
    void PubFormula(const Variant& value);
    void PubFormFunc(const Variant& value);
    void PubFormCut();
    // The display's value by the full conversion; a text that is not a number reads as 0.
    double ReadoutValue() const;

    // Clearing keys and resets.
    void Cancel_Click();
    void CancelEntry_Click();
    void pubNewOri();
    void pubNew();
    void pubNewT();

    // Key availability, colours and preparation.
    void pubEnableA();
    void pubEnableB();
    void pubEnableD();
    void pubCOLOR();
    void PubSetting();
    void PubSettingB();

    // Key log.
    void PubIniOrder();
    void record(int16_t code);

    // Memory rows.
    void scrMem_Change();

    // Window extras.
    void tmrTimer2_Timer();
    void cmdGoCalc_Click();

    // Messages of the calculator.
    static constexpr const char* Title = " Orlenta";
    void message(const std::string& text);

private:
    void wireHandlers();
    void setReadout(const std::string& caption) { Readout.setCaption(caption); }
    bool silent() const { return EqnState > 4; }
    void numberViewRule(bool applyRule);
    void prepare(bool forValue);
};

// Registers the calculator under its window name.
void registerCalculator(ui::Desktop& desktop);

}  // namespace calc
