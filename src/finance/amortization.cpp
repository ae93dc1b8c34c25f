#include "finance/amortization.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "finance/wide.h"

namespace finance {

namespace {

using numeric::Decimal;
using numeric::Variant;

// A Wide's parts as its serialization hands them out: limbs of eight digits (the first of one
// to eight), value = sum of limb[k] * 10^(exponent - 8k).
struct WideParts {
    std::array<uint32_t, 16> limbs{};
    size_t count = 0;
    int exponent = 0;
    bool negative = false, finite = false, tooLong = false;

    template <class T>
    WideParts& operator&(const boost::serialization::nvp<T>& field)
    {
        const T& v = field.value();
        if constexpr (std::is_same_v<T, uint32_t>) {
            if (count < limbs.size())
                limbs[count++] = v;
            else
                tooLong = true;
        } else if constexpr (std::is_same_v<T, bool>) {
            negative = v;
        } else if constexpr (std::is_enum_v<T>) {
            finite = static_cast<int>(v) == 0;
        } else if constexpr (std::is_integral_v<T>) {
            if (std::string_view(field.name()) == "exponent")
                exponent = static_cast<int>(v);
        }
        return *this;
    }
};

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
    if (const auto d = Decimal::parse(x.str(40, std::ios_base::scientific)))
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

// The digits as the text conversion writes and rounds them, without its streams: a schedule
// turns thousands of amounts into decimals.
std::optional<Decimal> decimalOf(const Wide& x)
{
    WideParts p;
    const_cast<Wide::backend_type&>(x.backend()).serialize(p, 0);
    if (!p.finite || p.tooLong || p.count < 2 || p.limbs[0] == 0 || p.limbs[0] >= 100000000u)
        return std::nullopt;
    constexpr size_t Significant = 41;
    std::array<char, 16 * 8> text{};
    char* end = std::to_chars(text.data(), text.data() + 8, p.limbs[0]).ptr;
    const int lead = static_cast<int>(end - text.data());
    for (size_t k = 1; k < p.count; ++k) {
        uint32_t limb = p.limbs[k];
        for (int i = 7; i >= 0; --i, limb /= 10)
            end[i] = static_cast<char>('0' + limb % 10);
        end += 8;
    }
    std::string_view all(text.data(), static_cast<size_t>(end - text.data()));
    if (all.size() <= Significant)
        return std::nullopt;
    // The power of ten of the first digit.
    int order = p.exponent + lead - 1;
    const int next = all[Significant] - '0';
    bool up = next >= 5;
    if (next == 5 && (all[Significant - 1] - '0') % 2 == 0 && all.find_first_not_of('0', Significant + 1) == std::string_view::npos)
        up = false;  // a tie goes to the even digit
    numeric::DecimalDigits d;
    d.negative = p.negative;
    d.digits.assign(all.substr(0, Significant));
    if (up) {
        size_t i = Significant - 1;
        while (i > 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i == 0 && d.digits[0] == '9') {
            d.digits[0] = '1';
            ++order;
        } else {
            ++d.digits[i];
        }
    }
    d.exponent = order + 1;
    d.trim();
    const Decimal value = Decimal::fromDigits(d);
    if (!value.ok())
        return std::nullopt;
    return value;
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

}  // namespace finance
