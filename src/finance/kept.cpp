// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the finance windows keep across a close: the rate and the term behind the sliders and
// each window's amounts; their loads show the design and compute from these.
#include "finance/annuity.h"
#include "finance/bond.h"
#include "finance/gye.h"
#include "finance/lease.h"
#include "finance/loan.h"
#include "finance/present.h"
#include "kept/fields.h"

namespace finance {

using kept::within;

// Far beyond any term a slider gives, and small enough that months never overflow.
constexpr int64_t TermBound = 1000000;

void FinanceForm::keepFinanceFields(kept::Fields& f)
{
    f("AnnualRate", AnnualRate);
    f("MonthlyRate", MonthlyRate);
    f("RateFactor", RateFactor);
    f("RateScroll", RateScroll);
    f("ScrollPos", ScrollPos);
    f("RateBusy", within(RateBusy, -1, 1));
    f("TermMonths", within(TermMonths, -TermBound, TermBound));
    f("TermYears", within(TermYears, -TermBound, TermBound));
    f("ExtraMonths", ExtraMonths);
    f("YearBusy", within(YearBusy, -1, 1));
    f("PrintAnswer", PrintAnswer);
}

void frmAnnuity::keepFields(kept::Fields& f)
{
    keepFinanceFields(f);
    f("FutureAmount", FutureAmount);
    f("Payment", Payment);
    f("DueFactor", DueFactor);
    f("SumOfPayments", SumOfPayments);
}

void frmPresent::keepFields(kept::Fields& f)
{
    keepFinanceFields(f);
    f("PresentAmount", PresentAmount);
    f("Payment", Payment);
    f("TotalPayment", TotalPayment);
}

void frmBond::keepFields(kept::Fields& f)
{
    keepFinanceFields(f);
    f("PresentAmount", PresentAmount);
    f("FutureAmount", FutureAmount);
    f("AnnualYield", AnnualYield);
    f("HalfYears", within(HalfYears, -TermBound, TermBound));
    f("Quarters", within(Quarters, -TermBound, TermBound));
    f("RestMonths", RestMonths);
}

void frmLoan::keepFields(kept::Fields& f)
{
    keepFinanceFields(f);
    f("LoanAmount", LoanAmount);
    f("Payment", Payment);
    f("SumOfPayments", SumOfPayments);
    f("MonthBusy", within(MonthBusy, -1, 1));
    f("RowPrincipal", RowPrincipal);
    f("RowInterest", RowInterest);
    f("RowBalance", RowBalance);
    f("InterestSum", InterestSum);
    f("PrincipalPaid", PrincipalPaid);
    f("RowIndex", within(RowIndex, 0, TermBound));
    f("LastCol", within(LastCol, 0, 5));
}

void frmAuto::keepFields(kept::Fields& f)
{
    keepFinanceFields(f);
    f("SimpleAmount", SimpleAmount);
    f("Price", Price);
    f("OtherCosts", OtherCosts);
    f("CashCost", CashCost);
    f("SalesTaxRate", SalesTaxRate);
    f("SalesTax", SalesTax);
    f("ResidualValue", ResidualValue);
    f("DownPayment", DownPayment);
    f("Rebate", Rebate);
    f("DetailAmount", DetailAmount);
    f("LeaseAmount", LeaseAmount);
    f("ExtraCost", ExtraCost);
    f("ExtraPresent", ExtraPresent);
    f("Payment", Payment);
    f("TotalPayment", TotalPayment);
    f("ActualRate", ActualRate);
}

void frmGye::keepFields(kept::Fields& f)
{
    f("GyeInput", GyeInput);
    f("GyePart", GyePart);
    f("GyeRemainder", GyeRemainder);
    f("GyeOrder", within(GyeOrder, 0, static_cast<int64_t>(GyeOrder.size()) - 1));
    f("GyeWork", GyeWork);
    f("OldText", OldText);
    f("OnlySpaces", within(OnlySpaces, -1, 1));
}

}  // namespace finance
