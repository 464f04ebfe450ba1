#pragma once

#include <bit>
#include <cstdint>

// The result files are little-endian with fixed-width fields: 32-bit integers, 32-bit floats
// and 64-bit doubles.
namespace Format {

static_assert(std::endian::native == std::endian::little, "the result files are written little-endian");
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "the result files hold IEEE doubles and floats");

}  // namespace Format
