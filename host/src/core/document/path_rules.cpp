/*
 * Splits a path into its beginning and its components by POSIX or Windows rules, and answers the
 * path questions the document code asks from that split. On Windows, parse_windows_prefix first
 * recognises a drive, share, long or device beginning and returns where the rest starts.
 * parse_path then decides whether a root follows and collects the components, keeping each one's
 * offset so parent_path can cut the original text. All the views in a ParsedPath point into the
 * caller's path, so that path must outlive it.
 */
#include "core/document/path_rules.h"

namespace quirrel {
namespace {

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The long forms switch off the system's path normalisation, so there only the backslash
// separates components.
bool is_separator(char c, PathFlavour flavour, PathPrefix prefix) {
    if (flavour == PathFlavour::Posix)
        return c == '/';
    switch (prefix) {
    case PathPrefix::LongDrive:
    case PathPrefix::LongShare:
    case PathPrefix::LongOther:
        return c == '\\';
    default:
        return c == '\\' || c == '/';
    }
}

// The text from `from` up to the next separator; `next` is where it stops.
std::string_view take_until_separator(std::string_view path, std::size_t from, PathPrefix prefix,
                                      std::size_t& next) {
    // This always uses the Windows rules, because parse_windows_prefix is its only caller here;
    // the prefix decides whether '/' counts as a separator.
    std::size_t end = from;
    while (end < path.size() && !is_separator(path[end], PathFlavour::Windows, prefix))
        ++end;
    next = end;
    return path.substr(from, end - from);
}

// Recognises the Windows beginnings and says where the rest of the path starts.
std::size_t parse_windows_prefix(std::string_view path, ParsedPath& parsed) {
    auto sep = [](char c) { return c == '\\' || c == '/'; };
    std::size_t next = 0;
    if (path.starts_with("\\\\?\\")) {
        const std::string_view rest = path.substr(4);
        if (rest.starts_with("UNC\\")) {
            parsed.prefix = PathPrefix::LongShare;
            // Offset 8 skips "\\?\UNC\". For "\\?\UNC\srv\docs\a" the server is "srv", the share
            // is "docs", and the components start at the backslash before "a".
            parsed.server = take_until_separator(path, 8, parsed.prefix, next);
            // If no separator follows the server, the share stays empty and `next` is the path's
            // end.
            if (next < path.size())
                parsed.share = take_until_separator(path, next + 1, parsed.prefix, next);
            return next;
        }
        if (rest.size() >= 2 && is_ascii_letter(rest[0]) && rest[1] == ':' &&
            (rest.size() == 2 || rest[2] == '\\')) {
            parsed.prefix = PathPrefix::LongDrive;
            parsed.drive = rest.substr(0, 1);
            // Offset 6 lies just past "\\?\C:". A backslash there, if any, is later skipped as a
            // separator.
            return 6;
        }
        parsed.prefix = PathPrefix::LongOther;
        // Only the first element after "\\?\" is skipped; it becomes neither server nor component.
        take_until_separator(path, 4, parsed.prefix, next);
        return next;
    }
    if (path.size() >= 2 && sep(path[0]) && sep(path[1])) {
        if (path.size() >= 4 && path[2] == '.' && sep(path[3])) {
            parsed.prefix = PathPrefix::Device;
            take_until_separator(path, 4, parsed.prefix, next);
            return next;
        }
        parsed.prefix = PathPrefix::Share;
        parsed.server = take_until_separator(path, 2, parsed.prefix, next);
        if (next < path.size())
            parsed.share = take_until_separator(path, next + 1, parsed.prefix, next);
        return next;
    }
    // Only the two drive characters are consumed, so "C:a" is drive C with no root and the
    // component "a".
    if (path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':') {
        parsed.prefix = PathPrefix::Drive;
        parsed.drive = path.substr(0, 1);
        return 2;
    }
    return 0;
}

} // namespace

ParsedPath parse_path(std::string_view path, PathFlavour flavour) {
    ParsedPath parsed;
    parsed.flavour = flavour;
    std::size_t position = flavour == PathFlavour::Windows ? parse_windows_prefix(path, parsed) : 0;
    auto separator = [&](char c) { return is_separator(c, flavour, parsed.prefix); };
    switch (parsed.prefix) {
    case PathPrefix::None:
    case PathPrefix::Drive:
        // For None and Drive, the root is whatever separator follows. The other beginnings count
        // as rooted even when the path ends right after them.
        parsed.has_root = position < path.size() && separator(path[position]);
        break;
    default:
        parsed.has_root = true;
        break;
    }
    while (position < path.size()) {
        while (position < path.size() && separator(path[position]))
            ++position;
        const std::size_t start = position;
        while (position < path.size() && !separator(path[position]))
            ++position;
        const std::string_view text = path.substr(start, position - start);
        // Runs of separators are skipped first, so "/a//./b" gives "a" at offset 1 and "b" at
        // offset 6. "." is dropped here, while ".." is kept so that file_name can reject it.
        if (!text.empty() && text != ".")
            parsed.components.push_back({text, start});
    }
    return parsed;
}

bool is_absolute(const ParsedPath& parsed) {
    if (parsed.flavour == PathFlavour::Posix)
        return parsed.has_root;
    switch (parsed.prefix) {
    case PathPrefix::None:
        // On Windows a path without a drive or share, such as "\dir", is relative.
        return false;
    case PathPrefix::Drive:
        return parsed.has_root;
    default:
        return true;
    }
}

std::optional<std::string_view> file_name(std::string_view path, PathFlavour flavour) {
    const ParsedPath parsed = parse_path(path, flavour);
    if (parsed.components.empty() || parsed.components.back().text == "..")
        return std::nullopt;
    return parsed.components.back().text;
}

std::string_view parent_path(std::string_view path, PathFlavour flavour) {
    const ParsedPath parsed = parse_path(path, flavour);
    // With no component to remove, "/" and "C:\" come back as given.
    if (parsed.components.empty())
        return path;
    // Cutting at the last component's offset keeps the separators before it, so "/a//./b" gives
    // "/a//./".
    return path.substr(0, parsed.components.back().offset);
}

std::optional<std::string_view> extension_of(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // rfind finds the last dot, so "a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    return name.substr(dot + 1);
}

} // namespace quirrel
