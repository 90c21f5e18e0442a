#include "core/document/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <glib.h>

namespace quirrel {
namespace {

// Length of the well-formed sequence at `p`, or 0 when there is none. On failure `consumed`
// is the length of the maximal ill-formed part (at least 1), so the caller can skip it.
std::size_t sequence_length(const unsigned char* p, const unsigned char* end,
                            std::size_t& consumed) {
    const unsigned char lead = p[0];
    consumed = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong otherwise
        else if (lead == 0xED)
            high = 0x9F; // surrogates otherwise
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong otherwise
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF otherwise
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i >= end)
            return 0;
        const unsigned char byte = p[i];
        const bool in_range =
            i == 1 ? (byte >= low && byte <= high) : (byte >= 0x80 && byte <= 0xBF);
        if (!in_range)
            return 0;
        consumed = i + 1;
    }
    return length;
}

} // namespace

bool is_valid_utf8(std::string_view bytes) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
    // Documents are mostly ASCII: take it eight bytes at a time and jump straight to the
    // first byte that starts a longer sequence.
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t non_ascii = word & high_bits;
        if (non_ascii == 0) {
            p += 8;
            continue;
        }
        static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
        p += std::countr_zero(non_ascii) / 8;
        std::size_t consumed = 0;
        const std::size_t length = sequence_length(p, end, consumed);
        if (length == 0)
            return false;
        p += length;
    }
    while (p < end) {
        std::size_t consumed = 0;
        const std::size_t length = sequence_length(p, end, consumed);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

std::string to_valid_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes))
        return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 8);
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = p + bytes.size();
    while (p < end) {
        std::size_t consumed = 0;
        const std::size_t length = sequence_length(p, end, consumed);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            p += consumed;
        } else {
            text.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return text;
}

std::string to_lower_utf8(std::string_view text) {
    g_autofree gchar* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    return lower ? std::string(lower) : std::string();
}

} // namespace quirrel
