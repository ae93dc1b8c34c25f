// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/functions/exact_argument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include <boost/math/constants/constants.hpp>
#include "numeric/multiprecision.h"

#include "numeric/digits.h"
#include "numeric/text.h"

namespace calc {

namespace {

namespace mp = boost::multiprecision;
// A figure typed or shown has a few dozen digits at most: 100 carry its reduction by π/2 up to
// 10^60, and 400 any figure up to the double's 1.8E+308 (its whole part, then 90 digits more).
using Normal = mp::number<mp::cpp_dec_float<100>, mp::et_off>;
using Huge = mp::number<mp::cpp_dec_float<400>, mp::et_off>;
const Normal Below("1e60");
constexpr __int128 Limit37 = static_cast<__int128>(10000000000000000000ull) * 1000000000000000000ull;  // 10^37

constexpr auto WholeTens = [] {
    std::array<unsigned __int128, 39> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

// 10^0 to 10^27, each exact in extended precision (5^27 < 2^64).
const std::array<long double, 28> LongTens = [] {
    std::array<long double, 28> t{};
    long double v = 1;
    for (long double& x : t) {
        x = v;
        v *= 10;
    }
    return t;
}();

// 10^0 to 10^38, each exact in binary128 (5^38 < 2^113).
const std::array<__float128, 39> QuadTens = [] {
    std::array<__float128, 39> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<__float128>(WholeTens[i]);
    return t;
}();

// A whole number that extended precision holds exactly: below 2^64 in size.
std::optional<long double> wholeAtMost64Bits(__int128 w)
{
    const auto size = static_cast<unsigned __int128>(w < 0 ? -w : w);
    if (size >> 64 != 0)
        return std::nullopt;
    const auto v = static_cast<long double>(static_cast<uint64_t>(size));
    return w < 0 ? -v : v;
}

std::string scientific(const numeric::DecimalDigits& d)
{
    if (d.isZero())
        return "0";
    return (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
}

// The shortest digits that give the double back, as it was typed or shown.
std::string shortest(double v)
{
    if (!std::isfinite(v))
        return "0";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string decimalOf(const std::string& text)
{
    if (const auto d = numeric::scanNumber(text, numeric::ScanMode::Full))
        return scientific(*d);
    return "0";
}

std::string digitsOf(const numeric::Variant& x)
{
    using Type = numeric::Variant::Type;
    if (const std::string* text = x.text())
        return decimalOf(*text);
    if (x.type() == Type::Decimal)
        return scientific(x.toDecimal()->digits());
    return shortest(x.number());
}

// Rounded once: 21 digits fix an 80-bit long double, and a double is rounded from 25.
template <class Wide>
long double toLong(const Wide& x)
{
    return std::strtold(x.str(25, std::ios_base::scientific).c_str(), nullptr);
}

template <class Wide>
double toDouble(const Wide& x)
{
    const std::string s = x.str(25, std::ios_base::scientific);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The decimal's nearest double.
std::optional<double> nearestOf(const std::string& decimal)
{
    double v = 0;
    if (std::from_chars(decimal.data(), decimal.data() + decimal.size(), v).ec != std::errc())
        return std::nullopt;
    return v;
}

// floor(x / unit + half) from the decimal's nearest double, where no rounding of it can
// change the whole number: the division of wide numbers is their costliest step.
std::optional<long long> certainFloor(std::optional<double> nearest, double unit, double half)
{
    if (!nearest)
        return std::nullopt;
    const double t = *nearest / unit + half;
    if (!(std::abs(t) < 1e6))
        return std::nullopt;
    const double f = std::floor(t);
    if (t - f < 1e-6 || f + 1 - t < 1e-6)
        return std::nullopt;
    return static_cast<long long>(f);
}

template <class Wide>
double reducedBy(const Wide& x, const Wide& period, std::optional<long long> turns)
{
    Wide a = x - (turns ? Wide(*turns) : floor(x / period)) * period;
    // The quotient's last digit may leave a period too few or too many.
    if (a < 0)
        a += period;
    else if (a >= period)
        a -= period;
    return toDouble(a);
}

template <class Wide>
std::pair<long double, int> restOf(const Wide& x, bool degrees, std::optional<long long> known)
{
    static const Wide pi = boost::math::constants::pi<Wide>();
    static const Wide halfPi = pi / 2;
    const Wide quarter = degrees ? Wide(90) : halfPi;
    const Wide turns = known ? Wide(*known) : floor(x / quarter + Wide(0.5));
    // Degrees: x - 90 q is exact, and only then turned into radians.
    const Wide rest = degrees ? (x - turns * 90) * pi / 180 : x - turns * quarter;
    const int q = known ? static_cast<int>((*known % 4 + 4) % 4) : (turns - 4 * floor(turns / 4)).template convert_to<int>();
    return {toLong(rest), q};
}

// The last few results by argument: a formula takes sin and cos of the same T several times
// per evaluation, and both reduce it by the same period. The results are the same figures.
template <class Argument, class Key, class Value>
class RecentResults {
public:
    const Value* find(const Argument& decimal, const Key& key) const
    {
        for (const auto& e : entries_)
            if (e && e->key == key && e->decimal == decimal)
                return &e->value;
        return nullptr;
    }
    const Value& add(const Argument& decimal, const Key& key, const Value& value)
    {
        auto& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e = Entry{decimal, key, value};
        return e->value;
    }

private:
    struct Entry {
        Argument decimal;
        Key key;
        Value value;
    };
    std::array<std::optional<Entry>, 8> entries_;
    size_t next_ = 0;
};

template <class Wide>
const Wide& periodOf(double period)
{
    // Two periods are in use (360 and the calculator's 2π): each parsed once.
    thread_local std::optional<double> lastPeriod;
    thread_local Wide parsed;
    if (period != lastPeriod) {
        parsed = Wide(shortest(period));
        lastPeriod = period;
    }
    return parsed;
}

using SmallDecimal = ExactArgument::Short;

// A plain decimal text ("-12.5", "1.5E-05", "0.125e3") of at most 25 significant digits, as a
// whole number with no trailing 0 and a power of ten: the wide numbers hold it exactly, and
// their 25-digit text is then the decimal itself. Other texts are left to the full conversion.
std::optional<SmallDecimal> smallDecimal(std::string_view text)
{
    SmallDecimal d;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    i += negative ? 1 : 0;
    int significant = 0, zeros = 0;  // zeros after the last other digit, not yet in `whole`
    const auto digits = [&](bool afterPoint) {
        const size_t first = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            const int c = text[i] - '0';
            d.exponent -= afterPoint ? 1 : 0;
            if (c == 0) {
                zeros += d.whole != 0 ? 1 : 0;
                continue;
            }
            significant += d.whole != 0 ? zeros + 1 : 1;
            if (significant > 25)
                return false;
            for (; zeros > 0; --zeros)
                d.whole *= 10;
            d.whole = d.whole * 10 + c;
        }
        return i > first;
    };
    if (!digits(false))
        return std::nullopt;
    if (i < text.size() && text[i] == '.' && (++i, !digits(true)))
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        i += i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-' ? 1 : 0;
        int e = 0;
        const auto read = std::from_chars(text.data() + i, text.data() + text.size(), e);
        if (read.ec != std::errc() || read.ptr == text.data() + i || std::abs(e) > 400)
            return std::nullopt;
        i = static_cast<size_t>(read.ptr - text.data());
        d.exponent += e;
    }
    if (i != text.size())
        return std::nullopt;
    d.exponent += zeros;
    if (d.whole == 0)
        d.exponent = 0;
    if (negative)
        d.whole = -d.whole;
    return d;
}

// x less k periods, exactly, and the period, both at the lower of their exponents; where
// they fit in whole numbers: x and the period below 10^37 and 10^22, k below 10^15.
struct Reduction {
    __int128 rest, period;
    int exponent;
};

std::optional<Reduction> lessPeriods(const SmallDecimal& x, const SmallDecimal& period, __int128 k)
{
    const int low = std::min(x.exponent, period.exponent);
    const auto scaled = [low](const SmallDecimal& d, __int128 limit) -> std::optional<__int128> {
        __int128 w = d.whole;
        for (int e = low; e < d.exponent; ++e) {
            if (w >= limit / 10 || w <= -limit / 10)
                return std::nullopt;
            w *= 10;
        }
        return w;
    };
    constexpr __int128 Limit22 = static_cast<__int128>(10000000000ull) * 1000000000000ull;
    const auto a = scaled(x, Limit37), p = scaled(period, Limit22);
    if (!a || !p || k >= 1000000000000000 || k <= -1000000000000000)
        return std::nullopt;
    return Reduction{*a - k * *p, *p, low};
}

// x (whose nearest double is v) less its whole periods, when that comes out exactly within
// (0, period) with at most 25 significant digits: then the wide numbers' reduction gives the
// same decimal, read as the nearest double.
std::optional<double> quickReduced(const SmallDecimal& x, double v, double period)
{
    thread_local std::optional<double> lastPeriod;
    thread_local std::optional<SmallDecimal> p;
    if (period != lastPeriod) {
        p = smallDecimal(shortest(period));
        lastPeriod = period;
    }
    if (!p || x.whole == 0 || p->whole <= 0)
        return std::nullopt;
    const double turns = std::floor(v / period);
    if (!(std::abs(turns) < 1e15))
        return std::nullopt;
    const auto a = lessPeriods(x, *p, static_cast<__int128>(turns));
    if (!a || a->rest <= 0 || a->rest >= a->period)
        return std::nullopt;
    __int128 w = a->rest;
    int exponent = a->exponent;
    while (w % 10 == 0) {
        w /= 10;
        ++exponent;
    }
    // Its digits, then "e" and the exponent.
    char digits[48];
    char* q = digits + 40;
    for (; w > 0; w /= 10)
        *--q = static_cast<char>('0' + static_cast<int>(w % 10));
    if (digits + 40 - q > 25)
        return std::nullopt;
    char* end = digits + 40;
    *end++ = 'e';
    end = std::to_chars(end, digits + sizeof digits, exponent).ptr;
    double r = 0;
    if (std::from_chars(q, end, r).ec != std::errc())
        return std::nullopt;
    return r;
}

// x less `turns` quarter turns of π/2, as the wide numbers give it rounded to 26 digits and
// read as a long double; worked out in whole numbers of 10^-36, where x (below 100) and the
// rest allow: the rest no smaller than 10^-7, and its 26th digit decided beyond the error of
// π/2 taken to 36 decimals. Nothing where they do not.
std::optional<long double> quickRest(const SmallDecimal& x, long long turns)
{
    constexpr int Scale = 36;
    // π/2 × 10^36, cut after its 36th decimal: within 1 of the true figure.
    const __int128 halfPi = static_cast<__int128>(1570796326794896619ull) * 1000000000000000000ull + 231321691639751442ull;
    if (x.exponent < -Scale || turns > 64 || turns < -64)
        return std::nullopt;
    __int128 whole = x.whole;
    for (int e = -Scale; e < x.exponent; ++e) {
        if (whole >= Limit37 || whole <= -Limit37)
            return std::nullopt;
        whole *= 10;
    }
    const __int128 rest = whole - turns * halfPi;
    const auto& tens = WholeTens;
    unsigned __int128 a = rest < 0 ? static_cast<unsigned __int128>(-rest) : static_cast<unsigned __int128>(rest);
    if (a < tens[29])
        return std::nullopt;
    int digits = 30;
    while (digits < 38 && a >= tens[static_cast<size_t>(digits)])
        ++digits;
    const unsigned __int128 unit = tens[static_cast<size_t>(digits - 26)];
    const unsigned __int128 below = a % unit, half = unit / 2;
    const unsigned __int128 margin = 256;
    if (below + margin >= half && below <= half + margin)
        return std::nullopt;
    a = a / unit + (below > half ? 1 : 0);
    // Those 26 digits read as the library reads them: rounded once from their quotient by the
    // power of ten in binary128, whose 113 bits hold both exactly, unless that quotient lies on
    // the middle between two long doubles, where its own rounding may have put it.
    const __float128 q = static_cast<__float128>(a) / QuadTens[static_cast<size_t>(Scale + 26 - digits)];
    constexpr int Below64 = 113 - 64;  // the binary128 bits beyond a long double's
    const auto low = std::bit_cast<unsigned __int128>(q) & ((static_cast<unsigned __int128>(1) << Below64) - 1);
    if (low == static_cast<unsigned __int128>(1) << (Below64 - 1))
        return std::nullopt;
    const auto r = static_cast<long double>(q);
    return rest < 0 ? -r : r;
}

}  // namespace

ExactArgument::ExactArgument(const numeric::Variant& x)
{
    // The display's texts are plain: read straight into a whole number.
    if (const std::string* text = x.text())
        if ((short_ = smallDecimal(*text)))
            return;
    decimal_ = digitsOf(x);
    short_ = smallDecimal(decimal_);
}

ExactArgument::ExactArgument(const numeric::ScaledDigits& shown)
{
    // As smallDecimal reads the text: no trailing 0 in the whole number.
    uint64_t whole = shown.whole;
    int exponent = -shown.scale;
    for (; whole != 0 && whole % 10 == 0; whole /= 10)
        ++exponent;
    const auto w = static_cast<__int128>(whole);
    short_ = Short{shown.negative ? -w : w, whole == 0 ? 0 : exponent};
}

std::string ExactArgument::decimal() const
{
    if (!short_)
        return decimal_;
    // The whole number's digits, then "e" and the exponent.
    char text[48];
    char* end = text + 40;
    char* p = end;
    const bool negative = short_->whole < 0;
    auto w = static_cast<unsigned __int128>(negative ? -short_->whole : short_->whole);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(w % 10));
        w /= 10;
    } while (w > 0);
    if (negative)
        *--p = '-';
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, short_->exponent).ptr;
    return std::string(p, end);
}

std::optional<double> ExactArgument::nearest() const
{
    // A whole number and a power of ten that doubles hold exactly: one operation rounds once.
    if (short_ && std::abs(short_->exponent) < numeric::detail::ExactScales &&
        short_->whole < (__int128{1} << 53) && short_->whole > -(__int128{1} << 53)) {
        const auto w = static_cast<double>(static_cast<int64_t>(short_->whole));
        const double ten = numeric::detail::Tens[static_cast<size_t>(std::abs(short_->exponent))];
        return short_->exponent < 0 ? w / ten : w * ten;
    }
    return nearestOf(decimal());
}

long double ExactArgument::value() const
{
    // The same in extended precision, whose 64 bits hold 10^27 and any whole number below 2^64.
    if (short_ && std::abs(short_->exponent) < 28)
        if (const auto w = wholeAtMost64Bits(short_->whole)) {
            const long double ten = LongTens[static_cast<size_t>(std::abs(short_->exponent))];
            return short_->exponent < 0 ? *w / ten : *w * ten;
        }
    return std::strtold(decimal().c_str(), nullptr);
}

long double ExactArgument::beyondOne() const
{
    // |x| - 1 as a whole number at x's power of ten, where that fits, read as value() reads x.
    if (short_ && short_->exponent > -28 && short_->exponent < 19) {
        const int e = short_->exponent;
        const __int128 size = short_->whole < 0 ? -short_->whole : short_->whole;  // below 10^25
        const auto ten = static_cast<__int128>(WholeTens[static_cast<size_t>(std::abs(e))]);
        std::optional<long double> rest;
        if (e < 0)
            rest = wholeAtMost64Bits(size - ten);
        else if (size >> 64 == 0)  // its product by 10^18 stays within 128 bits
            rest = wholeAtMost64Bits(size * ten - 1);
        if (rest)
            return e < 0 ? *rest / LongTens[static_cast<size_t>(-e)] : *rest;
    }
    return toLong(abs(Normal(decimal())) - 1);
}

double ExactArgument::reduced(double period) const
{
    const auto v = nearest();
    if (short_ && v) {
        // Within the first period the reduction leaves the decimal as it is.
        if (*v > 0 && *v < period * (1 - 1e-9))
            return *v;
        if (const auto r = quickReduced(*short_, *v, period))
            return *r;
    }
    const std::string decimal = this->decimal();
    thread_local RecentResults<std::string, double, double> recent;
    if (const double* r = recent.find(decimal, period))
        return *r;
    const Normal x(decimal);
    const auto turns = certainFloor(v, period, 0);
    if (abs(x) < Below)
        return recent.add(decimal, period, reducedBy(x, periodOf<Normal>(period), turns));
    return recent.add(decimal, period, reducedBy(Huge(decimal), periodOf<Huge>(period), turns));
}

ExactArgument::SinCos ExactArgument::sinCos(bool degrees) const
{
    const Rest r = rest(degrees);
    const long double s = std::sin(r.radians), c = std::cos(r.radians);
    switch (r.quarters) {
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    case 3:
        return {-c, s};
    default:
        return {s, c};
    }
}

long double ExactArgument::sin(bool degrees) const
{
    const Rest r = rest(degrees);
    const long double v = r.quarters % 2 ? std::cos(r.radians) : std::sin(r.radians);
    return r.quarters >= 2 ? -v : v;
}

long double ExactArgument::cos(bool degrees) const
{
    const Rest r = rest(degrees);
    const long double v = r.quarters % 2 ? std::sin(r.radians) : std::cos(r.radians);
    return r.quarters == 1 || r.quarters == 2 ? -v : v;
}

ExactArgument::Rest ExactArgument::rest(bool degrees) const
{
    if (short_) {
        thread_local RecentResults<Short, bool, Rest> recent;
        if (const Rest* r = recent.find(*short_, degrees))
            return *r;
        return recent.add(*short_, degrees, restTaken(degrees));
    }
    thread_local RecentResults<std::string, bool, Rest> recent;
    if (const Rest* r = recent.find(decimal_, degrees))
        return *r;
    return recent.add(decimal_, degrees, restTaken(degrees));
}

ExactArgument::Rest ExactArgument::restTaken(bool degrees) const
{
    // Within an eighth of a turn of 0 no quarter turn is taken off: in radians the rest is the
    // decimal itself.
    const auto v = nearest();
    if (!degrees && v && *v != 0 && std::abs(*v) < 0.78 && short_)
        return {value(), 0};
    const auto turns = certainFloor(v, degrees ? 90 : 1.5707963267948966, 0.5);
    if (!degrees && turns && v && std::abs(*v) < 100 && short_)
        if (const auto r = quickRest(*short_, *turns))
            return {*r, static_cast<int>((*turns % 4 + 4) % 4)};
    const std::string decimal = this->decimal();
    const Normal x(decimal);
    const auto [r, q] = abs(x) < Below ? restOf(x, degrees, turns) : restOf(Huge(decimal), degrees, turns);
    return {r, q};
}

double showable(long double v)
{
    if (!std::isfinite(v))
        return static_cast<double>(v);
    // The 15 digits rounded and read back in whole numbers where they fit, else through text.
    if (const auto q = numeric::quickDigits(v, 15))
        return q->nearest();
    char text[64];
    std::snprintf(text, sizeof text, "%.14Le", v);
    return std::strtod(text, nullptr);
}

}  // namespace calc
