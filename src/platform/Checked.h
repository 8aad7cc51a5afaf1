#pragma once
// Checked table access and integer arithmetic.
//
// An index outside a table or an integer result outside its type never wraps: it throws, and the
// application's event loop (VeltraApplication::notify) shows the error and goes on.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// An index outside 0..size-1.
class RangeError : public std::runtime_error {
public:
    explicit RangeError(const std::string &what) : std::runtime_error(what) {}
};

// An integer result (or a converted value) outside the range of its type.
class OverflowError : public std::runtime_error {
public:
    explicit OverflowError(const std::string &what) : std::runtime_error(what) {}
};

namespace checked_detail {

template <std::integral I>
std::string IndexText(I index)
{
    return std::to_string(index);
}

[[noreturn]] inline void ThrowRange(const std::string &index, std::size_t size)
{
    if (size == 0)
        throw RangeError("Range check error: index " + index + " into an empty table");
    throw RangeError("Range check error: index " + index + " outside 0.." + std::to_string(size - 1));
}

[[noreturn]] inline void ThrowOverflow(const char *operation)
{
    throw OverflowError(std::string("Integer overflow in ") + operation);
}

template <typename C>
std::size_t SizeOf(const C &container)
{
    return static_cast<std::size_t>(container.size());
}

} // namespace checked_detail

// True when 0 <= index < size, for any integer type of index.
template <std::integral I>
constexpr bool IndexInRange(I index, std::size_t size) noexcept
{
    return std::cmp_greater_equal(index, 0) && std::cmp_less(index, size);
}

// Throws RangeError unless 0 <= index < size.
template <std::integral I>
void CheckIndex(I index, std::size_t size)
{
    if (!IndexInRange(index, size))
        checked_detail::ThrowRange(checked_detail::IndexText(index), size);
}

// Element `index` of a std::array, std::vector, QList/QVector or anything with size() and
// operator[]; throws RangeError for any index outside 0..size()-1.
template <typename C, std::integral I>
decltype(auto) At(C &container, I index)
{
    CheckIndex(index, checked_detail::SizeOf(container));
    using SizeType = typename std::remove_cvref_t<C>::size_type;
    return container[static_cast<SizeType>(index)];
}

// Element `index` of a built-in array.
template <typename T, std::size_t N, std::integral I>
T &At(T (&array)[N], I index)
{
    CheckIndex(index, N);
    return array[static_cast<std::size_t>(index)];
}

// Checked arithmetic. The result type is the common type of the operands unless given
// explicitly (CheckedAdd<qint64>(a, b)); the exact mathematical result must fit in it.
template <typename R = void, std::integral A, std::integral B>
auto CheckedAdd(A a, B b)
{
    using Result = std::conditional_t<std::is_void_v<R>, std::common_type_t<A, B>, R>;
    Result result{};
    if (__builtin_add_overflow(a, b, &result))
        checked_detail::ThrowOverflow("addition");
    return result;
}

template <typename R = void, std::integral A, std::integral B>
auto CheckedSub(A a, B b)
{
    using Result = std::conditional_t<std::is_void_v<R>, std::common_type_t<A, B>, R>;
    Result result{};
    if (__builtin_sub_overflow(a, b, &result))
        checked_detail::ThrowOverflow("subtraction");
    return result;
}

template <typename R = void, std::integral A, std::integral B>
auto CheckedMul(A a, B b)
{
    using Result = std::conditional_t<std::is_void_v<R>, std::common_type_t<A, B>, R>;
    Result result{};
    if (__builtin_mul_overflow(a, b, &result))
        checked_detail::ThrowOverflow("multiplication");
    return result;
}

// Integer narrowing (or sign change) that throws OverflowError when the value does not fit.
template <std::integral To, std::integral From>
To CheckedCast(From value)
{
    if (!std::in_range<To>(value))
        checked_detail::ThrowOverflow("conversion");
    return static_cast<To>(value);
}

// A floating-point value converted to an integer type after the given rounding; throws
// OverflowError for NaN, infinities and values outside the type.
namespace checked_detail {
template <std::integral To>
To FromIntegralFloat(long double whole, const char *operation)
{
    // Both bounds are exact in long double for every integer type up to 64 bits.
    const long double low = static_cast<long double>(std::numeric_limits<To>::min());
    const long double highExclusive = static_cast<long double>(std::numeric_limits<To>::max()) + 1.0L;
    if (!std::isfinite(whole) || whole < low || whole >= highExclusive)
        ThrowOverflow(operation);
    // `whole` is already integral: rounding it to the nearest is exact and, unlike a truncating
    // conversion, needs no switch of the x87 rounding mode (a costly pipeline stall).
    if constexpr (std::is_unsigned_v<To> && sizeof(To) >= sizeof(long long))
        return static_cast<To>(whole);
    else
        return static_cast<To>(std::llrint(whole));
}
} // namespace checked_detail

// Truncation toward zero.
template <std::integral To>
To CheckedTrunc(long double value)
{
    return checked_detail::FromIntegralFloat<To>(std::trunc(value), "truncation");
}

// Rounding toward minus infinity.
template <std::integral To>
To CheckedFloor(long double value)
{
    return checked_detail::FromIntegralFloat<To>(std::floor(value), "floor");
}

// Rounding to the nearest integer, halves to the even neighbour.
template <std::integral To>
To CheckedRound(long double value)
{
    return checked_detail::FromIntegralFloat<To>(std::nearbyint(value), "rounding");
}
