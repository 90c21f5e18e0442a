#pragma once

// The URL Standard's host parser for the server name of a network share in a file URL.

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// The serialised host: a domain lower-cased in its ASCII (IDNA) form, an IPv4 address in
// dotted decimal, an IPv6 address in brackets in its shortest form. None when the parser
// rejects the name.
std::optional<std::string> parse_url_host(std::string_view input);

} // namespace quirrel
