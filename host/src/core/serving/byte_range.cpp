/*
 * Reads one "bytes=first-last" or "bytes=-suffix" range. Anything not understood gives Whole.
 * Unsatisfiable comes only from a well-formed range that starts at or past the end, a zero suffix,
 * or any suffix on an empty file. A Part is clipped to the file's size.
 */
#include "core/serving/byte_range.h"

#include <charconv>

namespace quirrel {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> parse_number(std::string_view digits) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An empty text, trailing characters such as "12a", or a value too large for 64 bits is
    // rejected, and the caller then serves the whole file.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

bool starts_with_bytes_unit(std::string_view text) {
    constexpr std::string_view unit = "bytes=";
    if (text.size() < unit.size())
        return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        char c = text[i];
        // ASCII upper case is folded by adding 32, so "Bytes=" and "BYTES=" are accepted.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != unit[i])
            return false;
    }
    return true;
}

} // namespace

ByteRange parse_byte_range(std::optional<std::string_view> header, std::uint64_t size) {
    const ByteRange whole;
    const ByteRange unsatisfiable{ByteRange::Kind::Unsatisfiable};
    if (!header)
        return whole;
    std::string_view text = trim(*header);
    if (!starts_with_bytes_unit(text))
        return whole;
    text = trim(text.substr(6));
    std::size_t dash = text.find('-');
    // A comma means several ranges, which are answered with the whole file.
    if (dash == std::string_view::npos || text.find(',') != std::string_view::npos)
        return whole;
    std::string_view first_text = trim(text.substr(0, dash));
    std::string_view last_text = trim(text.substr(dash + 1));

    if (first_text.empty()) {
        // "-N": the last N bytes.
        std::optional<std::uint64_t> suffix = parse_number(last_text);
        if (!suffix)
            return whole;
        if (*suffix == 0 || size == 0)
            return unsatisfiable;
        // A suffix longer than the file is clipped: for 100 bytes, "-500" gives first 0 and length
        // 100; "-20" gives first 80 and length 20.
        std::uint64_t length = *suffix < size ? *suffix : size;
        return {ByteRange::Kind::Part, size - length, length};
    }

    std::optional<std::uint64_t> first = parse_number(first_text);
    std::optional<std::uint64_t> last =
        last_text.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : parse_number(last_text);
    if (!first || !last || *last < *first)
        return whole;
    // With size 0 every first is at or past the end, which also keeps size - 1 below from
    // wrapping.
    if (*first >= size)
        return unsatisfiable;
    // For 100 bytes, "bytes=10-" gives end 99 and length 90; "bytes=50-60" gives length 11.
    std::uint64_t end = *last < size - 1 ? *last : size - 1;
    return {ByteRange::Kind::Part, *first, end - *first + 1};
}

} // namespace quirrel
