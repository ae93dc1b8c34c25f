// The annuity and installment savings window: the future amount of equal deposits made at
// the start of each month, or the monthly deposit that reaches a future amount.
#pragma once

#include "finance/framework.h"

namespace finance {

class frmAnnuity : public BaseChoiceForm {
public:
    static constexpr const char* Name = "frmAnnuity";
    explicit frmAnnuity(ui::Desktop& desktop);

    void PubCalc() override;
    void PubClear() override;
    void txtRate_GotFocus() override;
    void cmdExit_Click();

    // txtPay, the deposit, stands at the top of the input frame and txtAmount, the future
    // amount, at its bottom; the rate and the term lie between them.
    ui::Label lblTerm;
    ui::Label lblYr;
    ui::Label lblMn;
    ui::Label lblPct;
    ui::Label lblSm;
    ui::Label lblSum;
    ui::Button cmdExit;

    // Form-level fields: they outlive a close.
    numeric::Variant FutureAmount;
    numeric::Variant Payment;
    double DueFactor = 0;  // what 1 deposited at the start of each month grows to
    numeric::Variant SumOfPayments;

protected:
    void loadInputs() override;
    bool hasAmountToPrint() const override;
    void printBody(ui::Printer& printer) override;
};

}  // namespace finance
