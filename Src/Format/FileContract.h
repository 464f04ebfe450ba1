#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The result files are little-endian with fixed-width fields: 32-bit integers, 32-bit floats
// and 64-bit doubles. Every layout of the result files is built on these sizes.
namespace Format {

static_assert(std::endian::native == std::endian::little, "the result files are written little-endian");
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "the result files hold IEEE doubles and floats");

inline constexpr std::size_t kDoubleBytes = 8;
inline constexpr std::size_t kInt32Bytes = 4;

}  // namespace Format
