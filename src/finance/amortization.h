// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A level-payment loan worked in 50 significant digits. Over 600 months at 150 % a year the
// balance recurrence multiplies an error in the payment by about 10^31, so neither a double
// nor a 28-digit decimal payment can carry a schedule to a zero balance.
#pragma once

#include <memory>

#include "numeric/variant.h"

namespace finance {

struct LoanTerms {
    double annualRate;  // taken at its 15 digits, as the decimal arithmetic takes a double
    int months;         // at least 1
    bool dueFirst;      // paid on the first of each month rather than at its end
};

// The payment that repays the loan, and the loan that the payment repays: exact decimals
// where they fit, else doubles.
numeric::Variant levelPayment(const numeric::Variant& loan, const LoanTerms& terms);
numeric::Variant loanRepaidBy(const numeric::Variant& payment, const LoanTerms& terms);
// A loan never repaid: its monthly interest, and the loan that a monthly interest carries
// (none without interest).
numeric::Variant monthlyInterest(const numeric::Variant& loan, const LoanTerms& terms);
numeric::Variant loanCarriedBy(const numeric::Variant& interest, const LoanTerms& terms);

// The rows of a schedule, one payment after the other. When one amount was computed from the
// other (`base`), each balance comes from the closed form of the base amount, so that the last
// is exactly 0 and the principal paid the loan; otherwise the balance runs as the two amounts
// give it, below zero or not.
class LoanSchedule {
public:
    enum class Base { None, Loan, Payment };
    struct Row {
        numeric::Variant principal, interest, interestSum, principalPaid, balance;
    };

    LoanSchedule(const numeric::Variant& loan, const numeric::Variant& payment, Base base, const LoanTerms& terms);
    ~LoanSchedule();
    LoanSchedule(LoanSchedule&&) noexcept;
    // The row of the next payment.
    Row next();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// A schedule's rows as its pages show them, at `places` decimals: cents on the screen, in the
// table given out and on paper, whole units on paper for a large loan. The running figures
// (sum of interest, principal paid, balance) are the exact ones rounded as the page's pattern
// rounds them; a row's principal and interest are what their running figures grew by, so that
// each column adds up to the running figure beside it: the principals to the loan, the
// interests to the sum of interest. Either lies within a unit of its last place from the row's
// exact figure rounded alone. The rows go in one after the other, from the first.
class ShownRows {
public:
    explicit ShownRows(int places) : places_(places) {}
    LoanSchedule::Row operator()(const LoanSchedule::Row& exact);

private:
    int places_;
    numeric::Variant interestSum_ = numeric::Decimal(0), principalPaid_ = numeric::Decimal(0);
};

}  // namespace finance
