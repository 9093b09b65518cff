// Every Double the program prints reads back with Val to the 15 digits it was printed with, over
// random bit patterns of the whole Double range and at its ends.

#include "platform/conversions.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using platform::AppendNumber;
using platform::Val;

// Formats the value as the program prints it, passing a period as the decimal point, which is the
// form Val reads back.
QString Printed(double value)
{
    QString text;
    AppendNumber(text, value, QChar(u'.'));
    return text;
}

void ExpectReadsBack(double value)
{
    const QString text = Printed(value);
    double back = 0;
    ASSERT_NO_THROW(back = Val(text)) << text.toStdString();
    // step is the gap to the next double above |value|. Adding it lets last-bit rounding pass, and
    // also subnormals, where the 15-digit relative bound is smaller than one step (for
    // DBL_TRUE_MIN the step equals the value itself).
    const double step = std::nextafter(std::abs(value), HUGE_VAL) - std::abs(value);
    EXPECT_LE(std::abs(back - value), 5e-15 * std::abs(value) + step) << text.toStdString();
    // Printing the read-back value must give the same text again.
    EXPECT_EQ(Printed(back), text);
}

struct NamedDouble {
    const char* name;
    double value;
};

class ReadBackAtTheEnds : public ::testing::TestWithParam<NamedDouble> {};

TEST_P(ReadBackAtTheEnds, PrintedDoubleReadsBack)
{
    ExpectReadsBack(GetParam().value);
    // Each named value is checked negated as well.
    ExpectReadsBack(-GetParam().value);
}

// Test names come from each value's name field.
INSTANTIATE_TEST_SUITE_P(
    Doubles, ReadBackAtTheEnds,
    ::testing::Values(NamedDouble{"Largest", DBL_MAX},
                      NamedDouble{"BelowTheLargest", std::nextafter(DBL_MAX, 0.0)},
                      NamedDouble{"LargestRoundedTo14Digits", 1.7976931348623E+308},
                      NamedDouble{"SmallestNormal", DBL_MIN},
                      NamedDouble{"SmallestSubnormal", DBL_TRUE_MIN},
                      NamedDouble{"BelowTheExponentForm", 999999999999999.9},
                      NamedDouble{"FirstExponentForm", 1E+15}, NamedDouble{"SmallestPlain", 1E-4},
                      NamedDouble{"BelowTheSmallestPlain", 9.99999999999999E-5}),
    [](const ::testing::TestParamInfo<NamedDouble>& info) { return std::string(info.param.name); });

TEST(ReadBack, BeyondTheLargestPrintedDoubleIsStillOverflow)
{
    // The 15-digit text for DBL_MAX lies above it yet still reads as DBL_MAX. The texts below
    // exceed it, some with a mantissa or exponent that is in range on its own, and each must throw
    // Overflow.
    EXPECT_EQ(Val(u"1.79769313486232E+308"), DBL_MAX);
    EXPECT_EQ(Val(u"-1.79769313486232E+308"), -DBL_MAX);
    for (const char16_t* text : {u"1.79769313486233E+308", u"1.8E308", u"1E309", u"-1E400",
                                 u"1000000000000000000000E+300", u"0.0179769313486233E+310"}) {
        try {
            Val(text);
            ADD_FAILURE() << "no Overflow for " << QString::fromUtf16(text).toStdString();
        } catch (const platform::RunTimeError& error) {
            EXPECT_EQ(error.number(), platform::Overflow);
        }
    }
}

TEST(ReadBack, RandomDoublesOfEveryMagnitude)
{
    // The fixed seed makes every run draw the same values.
    std::mt19937_64 rng(11);
    for (int k = 0; k < 30000; ++k) {
        // Raw 64-bit patterns cover every exponent alike, including subnormals. NaNs and
        // infinities are skipped by the isfinite check.
        const uint64_t bits = rng();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            ASSERT_NO_FATAL_FAILURE(ExpectReadsBack(value));
        }
    }
}

} // namespace
