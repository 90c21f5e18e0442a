/*
 * Encodes a folder's path bytes as "f" plus two lower-case hex digits per byte. folder_from_host
 * reverses this and refuses any text that does not decode to an absolute path.
 */
#include "core/serving/folder_host.h"

namespace quirrel {

std::string folder_host(std::string_view folder) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string host = "f";
    for (unsigned char byte : folder) {
        host += digits[byte >> 4];
        host += digits[byte & 0xf];
    }
    return host;
}

std::optional<std::string> folder_from_host(std::string_view host) {
    // "f" plus pairs makes the length odd: "f2f" (3 characters) decodes to "/". A lone "f" passes
    // here but fails the absolute check.
    if (!host.starts_with('f') || host.size() % 2 != 1)
        return std::nullopt;
    std::string folder;
    for (std::size_t i = 1; i < host.size(); i += 2) {
        int value = 0;
        for (char c : host.substr(i, 2)) {
            if (c >= '0' && c <= '9')
                value = value * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f')
                value = value * 16 + (c - 'a' + 10);
            else
                return std::nullopt;
        }
        folder += static_cast<char>(value);
    }
    // A NUL byte is refused, so the folder can be handed on as a C string.
    if (!folder.starts_with('/') || folder.find('\0') != std::string::npos)
        return std::nullopt;
    return folder;
}

} // namespace quirrel
