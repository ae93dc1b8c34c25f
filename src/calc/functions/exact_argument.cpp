#include "calc/functions/exact_argument.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_dec_float.hpp>

#include "numeric/text.h"

namespace calc {

namespace {

namespace mp = boost::multiprecision;
// A figure typed or shown has a few dozen digits at most: 100 carry its reduction by π/2 up to
// 10^60, and 400 any figure up to the double's 1.8E+308 (its whole part, then 90 digits more).
using Normal = mp::number<mp::cpp_dec_float<100>, mp::et_off>;
using Huge = mp::number<mp::cpp_dec_float<400>, mp::et_off>;
const Normal Below("1e60");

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

std::string digitsOf(const numeric::Variant& x)
{
    using Type = numeric::Variant::Type;
    if (x.type() == Type::String) {
        if (const auto d = numeric::scanNumber(x.toString(), numeric::ScanMode::Full))
            return scientific(*d);
        return "0";
    }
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

template <class Wide>
double reducedBy(const Wide& x, const Wide& period)
{
    Wide a = x - floor(x / period) * period;
    // The quotient's last digit may leave a period too few or too many.
    if (a < 0)
        a += period;
    else if (a >= period)
        a -= period;
    return toDouble(a);
}

template <class Wide>
ExactArgument::SinCos sinCosOf(const Wide& x, bool degrees)
{
    static const Wide pi = boost::math::constants::pi<Wide>();
    static const Wide halfPi = pi / 2;
    const Wide quarter = degrees ? Wide(90) : halfPi;
    const Wide turns = floor(x / quarter + Wide(0.5));
    // Degrees: x - 90 q is exact, and only then turned into radians.
    const Wide rest = degrees ? (x - turns * 90) * pi / 180 : x - turns * quarter;
    const Wide q = turns - 4 * floor(turns / 4);
    const long double r = toLong(rest), s = std::sin(r), c = std::cos(r);
    switch (q.template convert_to<int>()) {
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

// The last few results by argument: a formula takes sin and cos of the same T several times
// per evaluation, and both reduce it by the same period. The results are the same figures.
template <class Key, class Value>
class RecentResults {
public:
    const Value* find(const std::string& decimal, const Key& key) const
    {
        for (const auto& e : entries_)
            if (e && e->key == key && e->decimal == decimal)
                return &e->value;
        return nullptr;
    }
    const Value& add(const std::string& decimal, const Key& key, const Value& value)
    {
        auto& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e = Entry{decimal, key, value};
        return e->value;
    }

private:
    struct Entry {
        std::string decimal;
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

}  // namespace

ExactArgument::ExactArgument(const numeric::Variant& x) : decimal_(digitsOf(x)) {}

long double ExactArgument::value() const
{
    return std::strtold(decimal_.c_str(), nullptr);
}

long double ExactArgument::beyondOne() const
{
    return toLong(abs(Normal(decimal_)) - 1);
}

double ExactArgument::reduced(double period) const
{
    thread_local RecentResults<double, double> recent;
    if (const double* r = recent.find(decimal_, period))
        return *r;
    const Normal x(decimal_);
    if (abs(x) < Below)
        return recent.add(decimal_, period, reducedBy(x, periodOf<Normal>(period)));
    return recent.add(decimal_, period, reducedBy(Huge(decimal_), periodOf<Huge>(period)));
}

ExactArgument::SinCos ExactArgument::sinCos(bool degrees) const
{
    thread_local RecentResults<bool, SinCos> recent;
    if (const SinCos* r = recent.find(decimal_, degrees))
        return *r;
    const Normal x(decimal_);
    if (abs(x) < Below)
        return recent.add(decimal_, degrees, sinCosOf(x, degrees));
    return recent.add(decimal_, degrees, sinCosOf(Huge(decimal_), degrees));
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
