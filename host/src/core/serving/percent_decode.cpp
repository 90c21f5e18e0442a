/*
 * Turns each "%XY" into one byte and copies other characters unchanged. A "%" without two hex
 * digits after it rejects the whole text. "%2F" yields a literal "/", and "%00" yields NUL.
 */
#include "core/serving/percent_decode.h"

#include "core/hex.h"

namespace quirrel {

std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Requires two characters after "%": "%4" at the end fails.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = hex_value(text[i + 1]);
        int low = hex_value(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace quirrel
