// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "numeric/format.h"
#include "numeric/text.h"
#include "numeric/variant.h"

using numeric::Variant;
using Type = Variant::Type;

TEST(Variant, EmptyReadsAsZeroEmptyTextAndFalse)
{
    const Variant v;
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(v.toString(), "");
    EXPECT_EQ(v.toBool(), false);
    EXPECT_TRUE(v == 0);
    EXPECT_TRUE(v == "");
    EXPECT_TRUE(v == Variant());
    EXPECT_TRUE(v < Variant(1));
    EXPECT_TRUE(v < Variant("a"));
}

TEST(Variant, KindsAndConversions)
{
    EXPECT_EQ(Variant(5).type(), Type::Integer);
    EXPECT_EQ(Variant(40000).type(), Type::Long);
    EXPECT_EQ(Variant(2.5).type(), Type::Double);
    EXPECT_EQ(Variant(true).type(), Type::Boolean);
    EXPECT_EQ(Variant("x").type(), Type::String);
    EXPECT_EQ(Variant(*numeric::CDec("1.5")).type(), Type::Decimal);
    EXPECT_EQ(Variant::ofSingle(0.1f).toString(), "0.1");

    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(1e15).toString(), "1E+15");
    EXPECT_EQ(Variant(" 1,234.5 ").toDouble(), 1234.5);
    EXPECT_FALSE(Variant("abc").toDouble().has_value());
    EXPECT_EQ(Variant("abc").number(), 0.0);
    EXPECT_EQ(Variant("true").toBool(), true);
    EXPECT_EQ(Variant(0.0).toBool(), false);
    EXPECT_FALSE(Variant("maybe").toBool().has_value());
    EXPECT_EQ(Variant(0.1).toDecimal()->toString(), "0.1");
    EXPECT_EQ(Variant(-3).toDecimal()->toString(), "-3");
}

TEST(Variant, AStringThatReadsAsANumberComparesAsThatNumber)
{
    EXPECT_TRUE(Variant("10") == 10);
    EXPECT_TRUE(Variant("9") < 10.0);       // as numbers, not as texts ("9" > "10")
    EXPECT_TRUE(Variant(" 1E+15") == 1e15);
    EXPECT_FALSE(Variant("abc") == 0);      // a mismatch is neither equal...
    EXPECT_FALSE(Variant("abc") < 0);       // ...nor ordered
    EXPECT_TRUE(Variant(*numeric::CDec("0.1")) == 0.1);
    EXPECT_TRUE(Variant(true) == -1);
}

TEST(Variant, ATextComparedWithANumberComparesTexts)
{
    EXPECT_TRUE(Variant(7) == "7");
    EXPECT_TRUE(Variant(0.5) == "0.5");
    EXPECT_FALSE(Variant(0.5) == ".5");     // texts, not values
    EXPECT_TRUE(Variant(10) < "9");         // "10" sorts before "9"
    EXPECT_TRUE(Variant(1e-5) == "1E-05");
}

TEST(Variant, TwoVariants)
{
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant(2) < Variant(2.5));
    EXPECT_TRUE(Variant("b") > Variant("a"));
    EXPECT_TRUE(Variant(99) < Variant("1"));  // any number is below any text
    EXPECT_TRUE(Variant(*numeric::CDec("0.3")) == Variant(*numeric::CDec("0.30")));
    EXPECT_TRUE(Variant(0.3) == Variant(*numeric::CDec("0.3")));
}

TEST(Variant, FormatsByItsKind)
{
    EXPECT_EQ(Format(Variant(3600.0), "###,###,###,###,##0.##"), "3,600.");
    EXPECT_EQ(Format(Variant(*numeric::CDec("1234.005")), "#,##0.00"), "1,234.01");
    EXPECT_EQ(Format(Variant("12"), "0.00"), "12.00");
    EXPECT_EQ(Format(Variant("kg"), "@@@@"), "  kg");
    EXPECT_EQ(Format(Variant(), ""), "");
    EXPECT_EQ(Format(Variant(), "0.0"), "0.0");
}
