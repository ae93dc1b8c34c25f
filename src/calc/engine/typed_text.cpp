#include "calc/engine/typed_text.h"

#include <cmath>

#include "numeric/text.h"

namespace calc {

std::string negated(const std::string& text)
{
    if (!text.empty() && text[0] == '-')
        return text.substr(1);
    if (!text.empty() && text[0] == '+')
        return "-" + text.substr(1);
    return "-" + text;
}

bool endsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

bool hasExponent(const std::string& text) { return text.find_first_of("Ee") != std::string::npos; }

int exponentTail(const std::string& text)
{
    const int n = static_cast<int>(text.size());
    for (int i = 2; i <= 5; ++i) {
        const int at = n - i - 1;
        if (at >= 0 && text[static_cast<size_t>(at)] == 'E')
            return i;
    }
    return 1;
}

std::optional<double> exponentSize(const std::string& text)
{
    const size_t e = text.find_first_of("Ee");
    const auto mantissa = numeric::CDbl(text.substr(0, e));
    if (!mantissa)
        return std::nullopt;
    double exponent = 0;
    if (e != std::string::npos)
        exponent = numeric::Val(text.substr(e + 1)).value_or(0);
    // A zero mantissa is the number 0, within any limit.
    if (*mantissa == 0)
        return 0.0;
    return std::log(std::abs(*mantissa)) / std::log(10.0) + exponent;
}

Deleted deleteLast(const std::string& typed)
{
    Deleted d{typed};
    std::string& text = d.text;
    const size_t n = text.size();
    const auto dropPoint = [&] {
        text.pop_back();
        d.pointDropped = true;
    };
    if (n > 3) {
        if (endsWith(text, ".")) {
            dropPoint();
        } else if (endsWith(text, "E+0") || endsWith(text, "E-0")) {
            text.erase(n - 3);
            d.exponentDropped = true;
        } else if (text[n - 3] == 'E') {
            text[n - 1] = '0';
        } else {
            text.pop_back();
        }
    } else if (n == 1) {
        text = "0";
        d.emptied = true;
    } else if (n == 2) {
        if (endsWith(text, "."))
            dropPoint();
        else if (std::abs(numeric::CDbl(text).value_or(0.0)) < 10)
            text = "0";
        else
            text.pop_back();
    } else if (n == 3) {
        if (endsWith(text, "."))
            dropPoint();
        else
            text.pop_back();
    }
    if (!numeric::CDbl(text))
        text = "0";
    return d;
}

}  // namespace calc
