// SPDX-License-Identifier: MIT
#pragma once
// The numbers of the trace and of scripts, written by hand as C's printf would write them: the
// page's program then needs no printf, which would be several KB of what it downloads.

#include <cstdint>
#include <string>

namespace velt::trace {

// `value` in at least `width` characters, zeros in front (after a minus), as "%0*lld" writes it.
std::string ZeroPadded(std::int64_t value, int width);

// A fraction of `digits` decimal digits (below 10 to the power `digits`) after a point, its
// trailing zeros dropped: ".25" for 250 of 3 digits, "" for 0.
std::string FractionText(std::int64_t fraction, int digits);

// A tone's length in ticks as "%g" writes it: six significant digits, trailing zeros dropped.
// For the lengths tones have: 0, and from 0.0001 to under 999999.5, where "%g" writes no
// exponent.
std::string LengthText(double ticks);

}  // namespace velt::trace
