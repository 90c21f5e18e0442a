#pragma once

// UTF-8 checks and conversions shared by the loader, the path rules and the file URLs.

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no cut-off sequence at the end. NUL is a valid character.
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one replacement for each
// maximal ill-formed part, as the Unicode Standard recommends.
std::string to_valid_utf8(std::string_view bytes);

// The full Unicode lower-case mapping of valid UTF-8 text.
std::string to_lower_utf8(std::string_view text);

} // namespace quirrel
