#pragma once

// The Range header of a request for a file of known size. One range of bytes is honoured;
// anything this program does not serve as a part (several ranges, another unit, a malformed
// header) is answered with the whole file, as a server may.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quirrel {

struct ByteRange {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t length = 0;
};

ByteRange parse_byte_range(std::optional<std::string_view> header, std::uint64_t size);

} // namespace quirrel
