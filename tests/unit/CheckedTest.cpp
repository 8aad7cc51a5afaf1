/*
 * Tests of the checked helpers. At looks up an element by index in std::array, std::vector, QList
 * and raw arrays, accepts an index of any integer type and throws RangeError outside 0..size-1.
 * CheckedAdd, CheckedSub and CheckedMul throw OverflowError exactly when the result leaves its
 * type. CheckedCast, CheckedTrunc, CheckedFloor and CheckedRound throw when the value does not fit
 * the target type, and NaN and infinity count as not fitting.
 */
#include "platform/Checked.h"

#include <QList>
#include <QtGlobal>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

TEST(Checked, AtAcceptsEveryIndexInsideAndRejectsTheEdgesOutside)
{
    std::array<int, 3> array{10, 20, 30};
    std::vector<int> vector{10, 20, 30};
    QList<int> list{10, 20, 30};
    const std::array<int, 3> &constArray = array;
    // The loop index is passed as four integer types of different width and signedness, and each
    // must reach the same element.
    for (qint64 i = 0; i < 3; ++i) {
        EXPECT_EQ(At(array, i), 10 * (i + 1));
        EXPECT_EQ(At(vector, int(i)), 10 * (i + 1));
        EXPECT_EQ(At(list, qint8(i)), 10 * (i + 1));
        EXPECT_EQ(At(constArray, quint64(i)), 10 * (i + 1));
    }
    // The edges -1 and 3 lie just outside, the qint64 extremes test the widest values, and 1 << 32
    // would land on index 0 if it were cut to 32 bits.
    for (qint64 bad : {qint64(-1), qint64(3), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                       qint64(1) << 32}) {
        EXPECT_THROW(At(array, bad), RangeError) << bad;
        EXPECT_THROW(At(vector, bad), RangeError) << bad;
        EXPECT_THROW(At(list, bad), RangeError) << bad;
    }
    // An unsigned index that would wrap a negative one.
    EXPECT_THROW(At(vector, std::numeric_limits<quint64>::max()), RangeError);
    std::vector<int> empty;
    // An empty container has no valid index, so even 0 throws.
    EXPECT_THROW(At(empty, 0), RangeError);
}

TEST(Checked, AtGivesAWritableElementAndAClearMessage)
{
    std::vector<int> vector{1, 2};
    // At returns a reference, so assigning through it changes the container itself.
    At(vector, 1) = 7;
    EXPECT_EQ(vector[1], 7);
    int raw[2] = {4, 5};
    At(raw, 0) = 6;
    EXPECT_EQ(raw[0], 6);
    EXPECT_THROW(At(raw, 2), RangeError);
    try {
        At(vector, 5);
        FAIL();
    } catch (const RangeError &e) {
        // The message gives the bad index and the inclusive valid range; two elements give 0..1.
        EXPECT_STREQ(e.what(), "Range check error: index 5 outside 0..1");
    }
}

TEST(Checked, ArithmeticThrowsExactlyWhenTheResultLeavesItsType)
{
    constexpr qint32 max32 = std::numeric_limits<qint32>::max();
    constexpr qint32 min32 = std::numeric_limits<qint32>::min();
    constexpr qint64 max64 = std::numeric_limits<qint64>::max();
    constexpr qint64 min64 = std::numeric_limits<qint64>::min();

    EXPECT_EQ(CheckedAdd(max32 - 1, 1), max32);
    EXPECT_THROW(CheckedAdd(max32, 1), OverflowError);
    EXPECT_EQ(CheckedSub(min32 + 1, 1), min32);
    EXPECT_THROW(CheckedSub(min32, 1), OverflowError);
    // 65536 * 32768 is 2^31, one past the qint32 maximum, while -65536 * 32768 is -2^31, which is
    // exactly the minimum and must pass.
    EXPECT_THROW(CheckedMul(65536, 32768), OverflowError);
    EXPECT_EQ(CheckedMul(-65536, 32768), min32);
    // -2^31 * -1 is 2^31, which has no qint32 form.
    EXPECT_THROW(CheckedMul(min32, -1), OverflowError);

    EXPECT_THROW(CheckedAdd(max64, qint64(1)), OverflowError);
    EXPECT_THROW(CheckedSub(min64, qint64(1)), OverflowError);
    // 2^32 * 2^31 is 2^63, one past the qint64 maximum; the next call gives 2^62, which fits.
    EXPECT_THROW(CheckedMul(qint64(1) << 32, qint64(1) << 31), OverflowError);
    EXPECT_EQ(CheckedMul(qint64(1) << 32, qint64(1) << 30), qint64(1) << 62);

    // Mixed widths compute in the wider type; an explicit result type narrows the check.
    EXPECT_EQ(CheckedAdd(max32, qint64(1)), qint64(max32) + 1);
    // With the result type given as qint32, max32 + 1 throws even though it fits the wider
    // argument's type.
    EXPECT_THROW(CheckedAdd<qint32>(max32, qint64(1)), OverflowError);
    EXPECT_EQ(CheckedMul<qint64>(max32, max32), qint64(max32) * max32);
}

TEST(Checked, ConversionsThrowOutsideTheTargetType)
{
    // -2^31 fits qint32 exactly; 2^31 is one too large.
    EXPECT_EQ(CheckedCast<qint32>(qint64(-2147483648LL)), std::numeric_limits<qint32>::min());
    EXPECT_THROW(CheckedCast<qint32>(qint64(2147483648LL)), OverflowError);
    // A negative value going to an unsigned type throws instead of wrapping around.
    EXPECT_THROW(CheckedCast<quint32>(-1), OverflowError);
    EXPECT_THROW(CheckedCast<quint8>(256), OverflowError);
    EXPECT_EQ(CheckedCast<quint8>(255), 255);

    // Trunc goes toward zero (-2.9 to -2) and Floor toward minus infinity (-2.1 to -3). Round
    // sends halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(CheckedTrunc<qint32>(-2.9L), -2);
    EXPECT_EQ(CheckedFloor<qint32>(-2.1L), -3);
    EXPECT_EQ(CheckedRound<qint32>(2.5L), 2);
    EXPECT_EQ(CheckedRound<qint32>(3.5L), 4);
    // The fraction is dropped before the range check, so 2147483647.9 becomes the maximum instead
    // of throwing.
    EXPECT_EQ(CheckedTrunc<qint32>(2147483647.9L), 2147483647);
    EXPECT_THROW(CheckedTrunc<qint32>(2147483648.0L), OverflowError);
    // The floor of -2147483648.5 is -2147483649, one below the qint32 minimum.
    EXPECT_THROW(CheckedFloor<qint32>(-2147483648.5L), OverflowError);
    EXPECT_THROW(CheckedTrunc<qint64>(std::numeric_limits<long double>::quiet_NaN()), OverflowError);
    EXPECT_THROW(CheckedTrunc<qint64>(std::numeric_limits<long double>::infinity()), OverflowError);
}
