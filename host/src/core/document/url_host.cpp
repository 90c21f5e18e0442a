/*
 * Turns the server part of a URL into its canonical host text: a bracketed IPv6 address, an IPv4
 * address, or a lower-case ASCII domain. A bracketed input is parsed into eight 16-bit pieces and
 * written back in compressed form. Anything else is percent-decoded, checked as UTF-8, mapped to
 * ASCII (through libidn2 when it is not plain ASCII or has an "xn--" label), and checked for
 * characters a host may not hold. A domain whose last label looks numeric must then parse as a
 * whole IPv4 address, which is written back as four decimal parts.
 */
#include "core/document/url_host.h"

#include "core/document/utf8.h"
#include "core/hex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <idn2.h>
#include <vector>

namespace quirrel {
namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// Every dot starts a new part, so the result always has at least one entry: "a..b" gives "a", "",
// "b", and "" gives one empty part.
std::vector<std::string_view> split_on_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

// One part of an IPv4 address: decimal, octal with a leading 0, or hexadecimal with 0x.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // The prefix sets the radix: "0x1F" is 31 and "017" is 15, while "08" fails because a digit at
    // or above the radix is rejected. A bare "0x" counts as 0.
    int radix = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        radix = 16;
    } else if (text.size() >= 2 && text[0] == '0') {
        text.remove_prefix(1);
        radix = 8;
    }
    if (text.empty())
        return 0;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = hex_value(c);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Clamping keeps the product from overflowing 64 bits on a long run of digits.
        if (value > 0xFFFFFFFFULL)
            value = 0x100000000ULL; // saturate: already too large for any part
    }
    return value;
}

bool ends_in_a_number(std::string_view domain) {
    std::vector<std::string_view> parts = split_on_dots(domain);
    // A single trailing dot is ignored, so "10.0.0.1." still ends in a number; a lone empty part
    // does not.
    if (parts.back().empty()) {
        if (parts.size() == 1)
            return false;
        parts.pop_back();
    }
    const std::string_view last = parts.back();
    // Decimal digits alone count even when they fail as a part, as the octal-looking "09" does.
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos)
        return true;
    // Any other label counts only if it parses as a part: "0x7f" does, but "0xg" does not, so
    // "a.0xg" stays a domain.
    return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view domain) {
    std::vector<std::string_view> parts = split_on_dots(domain);
    if (parts.back().empty() && parts.size() > 1)
        parts.pop_back();
    // At most four parts are allowed; "1.2.3.4." counts as four once its trailing empty part is
    // gone.
    if (parts.size() > 4)
        return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (std::string_view part : parts) {
        const auto number = parse_ipv4_number(part);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255)
            return std::nullopt;
    }
    // Each earlier part takes one byte and the last fills the rest. With n parts the last must be
    // below 256^(5-n), so a single part may hold all 32 bits and a fourth part only one byte.
    const std::uint64_t limit = 1ULL << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit)
        return std::nullopt;
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
        address += numbers[i] << (8 * (3 - i));
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += std::to_string((address >> shift) & 0xFF);
        if (shift > 0)
            text += '.';
    }
    return text;
}

std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view input) {
    std::array<std::uint16_t, 8> address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < input.size() ? input[k] : '\0'; };
    // A leading "::" moves to piece 1 and records it in `compress`, the piece where the zero run
    // will be inserted. A single leading colon fails.
    if (at(0) == ':') {
        if (at(1) != ':')
            return std::nullopt;
        i = 2;
        compress = ++piece;
    }
    while (i < input.size()) {
        if (piece == 8)
            return std::nullopt;
        // A colon at the start of a piece is the second colon of "::"; a second such run fails.
        if (input[i] == ':') {
            if (compress)
                return std::nullopt;
            ++i;
            compress = ++piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        // Up to four hex digits make one piece. A fifth digit stays at `at(i)` and fails below,
        // being neither ':' nor the end.
        while (length < 4 && hex_value(at(i)) >= 0) {
            value = value * 16 + static_cast<unsigned>(hex_value(at(i)));
            ++i;
            ++length;
        }
        if (at(i) == '.') {
            // An IPv4 address in the last two pieces.
            if (length == 0)
                return std::nullopt;
            // The digits just read were the first IPv4 number, so parsing restarts at them. The
            // IPv4 part needs two free pieces, hence piece may be at most 6.
            i -= length;
            if (piece > 6)
                return std::nullopt;
            int numbers_seen = 0;
            while (i < input.size()) {
                int ipv4_piece = -1;
                if (numbers_seen > 0) {
                    if (input[i] == '.' && numbers_seen < 4)
                        ++i;
                    else
                        return std::nullopt;
                }
                if (!is_ascii_digit(at(i)))
                    return std::nullopt;
                while (is_ascii_digit(at(i))) {
                    const int number = at(i) - '0';
                    // A number may not have a leading zero: "01" fails, while "0" alone is
                    // accepted.
                    if (ipv4_piece == -1)
                        ipv4_piece = number;
                    else if (ipv4_piece == 0)
                        return std::nullopt;
                    else
                        ipv4_piece = ipv4_piece * 10 + number;
                    if (ipv4_piece > 255)
                        return std::nullopt;
                    ++i;
                }
                // Two decimal numbers fill one 16-bit piece, so "1.2" gives 0x0102.
                address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4)
                    ++piece;
            }
            if (numbers_seen != 4)
                return std::nullopt;
            break;
        }
        if (at(i) == ':') {
            // A colon that ends the input, as in "1:", fails.
            ++i;
            if (i >= input.size())
                return std::nullopt;
        } else if (i < input.size()) {
            return std::nullopt;
        }
        address[piece++] = static_cast<std::uint16_t>(value);
    }
    if (compress) {
        // The pieces written after "::" move to the end. For "1::2", compress is 2 and piece is 3,
        // so the 2 swaps from index 2 to index 7, leaving 1:0:0:0:0:0:0:2.
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return std::nullopt;
    }
    return address;
}

std::string serialise_ipv6(const std::array<std::uint16_t, 8>& address) {
    // The first longest run of two or more zero pieces is written as "::".
    std::size_t best_start = 8;
    // Starting at length 1 means only runs of two or more zeros are compressed, and the strict
    // comparison keeps the first of equal runs: 1:0:0:2:0:0:3:4 becomes "[1::2:0:0:3:4]".
    std::size_t best_length = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t j = i;
        while (j < 8 && address[j] == 0)
            ++j;
        if (j - i > best_length) {
            best_start = i;
            best_length = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "[";
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == best_start) {
            // The colon after the preceding piece is already written, so a run in the middle adds
            // just one more, and 1:0:0:0:0:0:0:0 ends as "[1::]".
            text += i == 0 ? "::" : ":";
            i += best_length - 1;
            continue;
        }
        std::string piece;
        // Pieces are written in lower-case hex without leading zeros; a zero piece still prints
        // "0".
        for (unsigned value = address[i]; value != 0 || piece.empty(); value /= 16)
            piece.insert(piece.begin(), digits[value % 16]);
        text += piece;
        if (i != 7)
            text += ':';
    }
    return text + "]";
}

std::string percent_decode(std::string_view input) {
    std::string bytes;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // A '%' without two hex digits after it stays literal, so "a%zz" decodes to itself.
        if (input[i] == '%' && i + 2 < input.size() && hex_value(input[i + 1]) >= 0 &&
            hex_value(input[i + 2]) >= 0) {
            bytes += static_cast<char>(hex_value(input[i + 1]) * 16 + hex_value(input[i + 2]));
            i += 2;
        } else {
            bytes += input[i];
        }
    }
    return bytes;
}

bool is_forbidden_domain_code_point(unsigned char c) {
    if (c <= 0x1F || c == 0x7F)
        return true;
    switch (c) {
    case ' ':
    case '#':
    case '%':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
        return true;
    default:
        return false;
    }
}

bool has_xn_label(std::string_view domain) {
    for (std::string_view label : split_on_dots(domain)) {
        if (label.size() >= 4 && (label[0] | 0x20) == 'x' && (label[1] | 0x20) == 'n' &&
            label[2] == '-' && label[3] == '-')
            return true;
    }
    return false;
}

std::optional<std::string> domain_to_ascii(const std::string& domain) {
    const bool ascii = std::all_of(domain.begin(), domain.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && !has_xn_label(domain)) {
        // Plain ASCII names without punycode labels map to their lower-case form.
        std::string lower = domain;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return lower;
    }
    char* output = nullptr;
    // libidn2 maps the name with nontransitional processing and allocates the output, which is
    // copied and then released with idn2_free.
    if (idn2_to_ascii_8z(domain.c_str(), &output, IDN2_NONTRANSITIONAL) != IDN2_OK)
        return std::nullopt;
    std::string result(output);
    idn2_free(output);
    return result;
}

} // namespace

std::optional<std::string> parse_url_host(std::string_view input) {
    // The brackets are stripped for parsing and written back by serialise_ipv6, so "[0:0::1]"
    // becomes "[::1]".
    if (input.starts_with('[')) {
        if (!input.ends_with(']'))
            return std::nullopt;
        const auto address = parse_ipv6(input.substr(1, input.size() - 2));
        if (!address)
            return std::nullopt;
        return serialise_ipv6(*address);
    }
    const std::string domain = percent_decode(input);
    if (!is_valid_utf8(domain))
        return std::nullopt;
    const auto ascii = domain_to_ascii(domain);
    // An empty name fails here, since the character check below would let it through.
    if (!ascii || ascii->empty())
        return std::nullopt;
    for (char c : *ascii) {
        // The check runs on the decoded ASCII form, so a forbidden character that came from
        // decoding, such as "%2F" for '/', is still caught.
        if (is_forbidden_domain_code_point(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    // A failure in parse_ipv4 becomes the host's failure, so "foo.09" is rejected rather than
    // passing as a domain.
    if (ends_in_a_number(*ascii))
        return parse_ipv4(*ascii);
    return ascii;
}

} // namespace quirrel
