/*
 * Builds the file: URL of an absolute folder path. parse_path splits the path; its beginning
 * becomes the URL's authority and first segment, and each component is then percent-encoded byte
 * by byte. A share's server goes through parse_url_host, so a server name the URL host rules
 * reject makes the whole URL fail, as does any component that is not valid UTF-8.
 */
#include "core/document/file_url.h"

#include "core/document/url_host.h"
#include "core/document/utf8.h"

namespace quirrel {
namespace {

bool needs_percent_encoding(unsigned char byte) {
    // Control bytes, DEL and every byte of a multi-byte UTF-8 sequence are encoded, so "é" (bytes
    // C3 A9) becomes "%C3%A9".
    if (byte <= 0x1F || byte >= 0x7F)
        return true;
    switch (byte) {
    case ' ':
    case '"':
    case '#':
    case '%':
    case '/':
    case '<':
    case '>':
    case '?':
    case '`':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

bool append_encoded(std::string& url, std::string_view component) {
    // The check comes before any byte is appended, so a rejected component adds nothing to `url`.
    if (!is_valid_utf8(component))
        return false;
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char c : component) {
        const auto byte = static_cast<unsigned char>(c);
        if (needs_percent_encoding(byte)) {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        } else {
            url += c;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> directory_url(std::string_view folder, PathFlavour flavour) {
    const ParsedPath parsed = parse_path(folder, flavour);
    if (!is_absolute(parsed))
        return std::nullopt;
    std::string url = "file://";
    switch (parsed.prefix) {
    case PathPrefix::None:
        // Only the POSIX root gets here; "/" alone is the folder "file:///".
        if (parsed.components.empty())
            url += '/';
        break;
    case PathPrefix::Drive:
    case PathPrefix::LongDrive:
        url += '/';
        url += static_cast<char>(parsed.drive[0] & ~0x20);
        url += ':';
        break;
    case PathPrefix::Share:
    case PathPrefix::LongShare: {
        const auto host = parse_url_host(parsed.server);
        if (!host)
            return std::nullopt;
        url += *host;
        url += '/';
        if (!append_encoded(url, parsed.share))
            return std::nullopt;
        break;
    }
    case PathPrefix::LongOther:
    case PathPrefix::Device:
        return std::nullopt;
    }
    for (const PathComponent& component : parsed.components) {
        url += '/';
        if (!append_encoded(url, component.text))
            return std::nullopt;
    }
    if (!url.ends_with('/'))
        url += '/';
    return url;
}

} // namespace quirrel
