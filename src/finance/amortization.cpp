// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "finance/amortization.h"

#include <charconv>
#include <cmath>
#include <ios>
#include <string>

#include "finance/arithmetic.h"
#include "finance/wide.h"

namespace finance {

namespace {

using numeric::Decimal;
using numeric::Variant;

Wide wide(const Variant& v)
{
    if (v.type() == Variant::Type::Decimal)
        return Wide(v.toDecimal()->toString());
    const double d = v.number();
    if (!std::isfinite(d))
        return 0;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, d).ptr;
    return Wide(std::string(text, end));
}

// An exact decimal where the value fits one, else a double. Below `negligible` the value is
// what the last digits of a difference of equal amounts leave: 0.
Variant amount(const Wide& x, const Wide& negligible = 0)
{
    if (abs(x) <= negligible)
        return Decimal(0);
    if (const auto d = decimalOf(x))
        return *d;
    return x.convert_to<double>();
}

struct Rates {
    explicit Rates(const LoanTerms& terms)
        : monthly(Wide(Decimal::fromDouble(terms.annualRate).toString()) / 12), factor(1 + monthly)
    {
    }
    Wide monthly, factor;
};

Wide paymentOf(const Wide& loan, const LoanTerms& t)
{
    const Rates r(t);
    if (r.monthly == 0)
        return loan / t.months;
    const Wide atTheEnd = loan * r.monthly / (1 - pow(r.factor, -t.months));
    return t.dueFirst ? atTheEnd / r.factor : atTheEnd;
}

Wide loanOf(const Wide& payment, const LoanTerms& t)
{
    const Rates r(t);
    if (r.monthly == 0)
        return payment * t.months;
    const Wide atTheEnd = payment * (1 - pow(r.factor, -t.months)) / r.monthly;
    return t.dueFirst ? atTheEnd * r.factor : atTheEnd;
}

}  // namespace

std::optional<Decimal> decimalOf(const Wide& x)
{
    if (x == 0 || !isfinite(x))
        return std::nullopt;
    return Decimal::parse(x.str(40, std::ios_base::scientific));
}

Variant levelPayment(const Variant& loan, const LoanTerms& terms)
{
    return amount(paymentOf(wide(loan), terms));
}

Variant loanRepaidBy(const Variant& payment, const LoanTerms& terms)
{
    return amount(loanOf(wide(payment), terms));
}

Variant monthlyInterest(const Variant& loan, const LoanTerms& terms)
{
    const Rates r(terms);
    const Wide interest = wide(loan) * r.monthly;
    return amount(terms.dueFirst ? interest / r.factor : interest);
}

Variant loanCarriedBy(const Variant& interest, const LoanTerms& terms)
{
    const Rates r(terms);
    if (r.monthly == 0)
        return Decimal(0);
    const Wide carried = wide(interest) / r.monthly;
    return amount(terms.dueFirst ? carried * r.factor : carried);
}

struct LoanSchedule::State {
    LoanTerms terms;
    bool levelled = false;
    Wide loan, payment, monthly, factor, factorToTheN, factorToTheK = 1, perGrowth, previousBalance, negligible;
    int k = 0;

    Wide balanceAfter() const
    {
        const int n = terms.months;
        if (levelled) {
            if (k == n)
                return 0;
            if (monthly == 0)
                return loan * (n - k) / n;
            // The base amount's closed form: A ((1 + i)^n - (1 + i)^k) / ((1 + i)^n - 1).
            return perGrowth * (factorToTheN - factorToTheK);
        }
        if (monthly == 0)
            return loan - payment * k;
        // The balance as the two amounts give it: A (1 + i)^k less the payments grown with interest.
        const Wide paid = payment * (terms.dueFirst ? factor : Wide(1)) * (factorToTheK - 1) / monthly;
        return loan * factorToTheK - paid;
    }
};

LoanSchedule::LoanSchedule(const Variant& loan, const Variant& payment, Base base, const LoanTerms& terms)
    : s_(std::make_unique<State>())
{
    State& s = *s_;
    s.terms = terms;
    const Rates r(terms);
    s.monthly = r.monthly;
    s.factor = r.factor;
    s.loan = wide(loan);
    s.payment = wide(payment);
    // The computed amount is 0 when it was too large to keep: the rows then run on what is kept.
    if (base == Base::Loan && s.payment != 0) {
        s.levelled = true;
        s.payment = paymentOf(s.loan, terms);
    } else if (base == Base::Payment && s.loan != 0) {
        s.levelled = true;
        s.loan = loanOf(s.payment, terms);
    }
    s.factorToTheN = pow(s.factor, terms.months);
    if (s.levelled && s.monthly != 0)
        s.perGrowth = s.loan / (s.factorToTheN - 1);
    s.previousBalance = s.loan;
    s.negligible = (abs(s.loan) + abs(s.payment)) * Wide("1e-40");
}

LoanSchedule::~LoanSchedule() = default;
LoanSchedule::LoanSchedule(LoanSchedule&&) noexcept = default;

LoanSchedule::Row LoanSchedule::next()
{
    State& s = *s_;
    ++s.k;
    s.factorToTheK *= s.factor;
    const Wide balance = s.balanceAfter();
    const Wide principal = s.previousBalance - balance;
    const Wide principalPaid = s.loan - balance;
    s.previousBalance = balance;
    return {amount(principal, s.negligible), amount(s.payment - principal, s.negligible),
            amount(s.payment * s.k - principalPaid, s.negligible), amount(principalPaid, s.negligible),
            amount(balance, s.negligible)};
}

LoanSchedule::Row ShownRows::operator()(const LoanSchedule::Row& exact)
{
    LoanSchedule::Row shown{{}, {}, roundedAsShown(exact.interestSum, places_),
                            roundedAsShown(exact.principalPaid, places_), roundedAsShown(exact.balance, places_)};
    shown.principal = minus(shown.principalPaid, principalPaid_);
    shown.interest = minus(shown.interestSum, interestSum_);
    principalPaid_ = shown.principalPaid;
    interestSum_ = shown.interestSum;
    return shown;
}

}  // namespace finance
