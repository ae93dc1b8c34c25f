// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Boost.Multiprecision's decimal and binary floats of the widths the program works in, their
// constants made at first use rather than before main: each width's initialiser parses a table
// of 255 powers of two and more at every start, for windows the user may never open. The
// constants are function-local statics, so a first use on any thread is safe.
// Include this, not Boost's headers, wherever one of these widths is used: every translation
// unit must see the same definition.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_dec_float.hpp>

template <>
inline boost::multiprecision::backends::cpp_dec_float<50>::initializer::initializer()
{
}
template <>
inline boost::multiprecision::backends::cpp_dec_float<50>::long_double_initializer::long_double_initializer()
{
}
template <>
inline boost::multiprecision::backends::cpp_dec_float<100>::initializer::initializer()
{
}
template <>
inline boost::multiprecision::backends::cpp_dec_float<100>::long_double_initializer::long_double_initializer()
{
}
template <>
inline boost::multiprecision::backends::cpp_dec_float<400>::initializer::initializer()
{
}
template <>
inline boost::multiprecision::backends::cpp_dec_float<400>::long_double_initializer::long_double_initializer()
{
}
template <>
inline std::numeric_limits<boost::multiprecision::cpp_bin_float_50>::data_initializer::data_initializer()
{
}
