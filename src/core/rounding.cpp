/*
 * Rounds money amounts to a number of decimals, pulling values within 1e-10 of a positive half up
 * so binary error cannot push them down.
 */
#include "core/rounding.h"

#include <cmath>

namespace morvena {

namespace {

constexpr double kHalfTolerance = 1e-10;

double pow10(int n)
{
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}

// Round half to even, whatever the current rounding mode is.
double roundHalfEven(double y)
{
    const double f = std::floor(y);
    const double diff = y - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1.0;
    // At an exact half, e.g. 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

}  // namespace

double RoundAmount(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const double scale = pow10(decimals);
    const double y = x * scale;
    const double whole = std::trunc(y);
    const double frac = y - whole;
    double r;
    // 2.345 at two places scales to 234.5 or a hair below it; either way it is within the
    // tolerance, so it becomes 235 and then 2.35.
    if (std::fabs(frac - 0.5) < kHalfTolerance)
        r = whole + 1.0;
    else if (std::fabs(frac + 0.5) < kHalfTolerance)
        r = roundHalfEven(whole - 0.5);
    else
        r = roundHalfEven(y);
    return r / scale;
}

double RoundCents(double x)
{
    const double y = x * 100.0;
    const double whole = std::trunc(y);
    if (std::fabs(y - whole - 0.5) < kHalfTolerance)
        return (whole + 1.0) / 100.0;
    return roundHalfEven(y) / 100.0;
}

}  // namespace morvena
