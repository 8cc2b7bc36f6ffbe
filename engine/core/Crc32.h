// CRC-32 (IEEE 802.3, the zlib polynomial) for detecting damaged files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sugar {

std::uint32_t crc32(const void* data, std::size_t size);
inline std::uint32_t crc32(std::string_view s) { return crc32(s.data(), s.size()); }

}  // namespace sugar
