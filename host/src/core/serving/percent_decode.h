#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// Decodes every "%XX" once. Nothing when a "%" is not followed by two hex digits. Other bytes,
// "+" included, stand for themselves.
std::optional<std::string> percent_decode(std::string_view text);

} // namespace quirrel
