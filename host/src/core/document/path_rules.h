#pragma once

// How a path splits into its beginning and its components, by the rules of one system.
// The program runs with the native rules; the Windows rules are a pure flavour of the
// same functions, kept ready for a Windows build and tested alongside.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quirrel {

enum class PathFlavour { Posix, Windows };

constexpr PathFlavour native_path_flavour = PathFlavour::Posix;

// What a path starts with before its first component.
enum class PathPrefix {
    None,      // relative, or rooted without a drive ("\dir", "/dir")
    Drive,     // C:
    Share,     // \\server\share
    LongDrive, // \\?\C:
    LongShare, // \\?\UNC\server\share
    LongOther, // \\?\anything else
    Device,    // \\.\device
};

struct PathComponent {
    std::string_view text;
    std::size_t offset = 0; // where the component starts in the path
};

struct ParsedPath {
    PathFlavour flavour = PathFlavour::Posix;
    PathPrefix prefix = PathPrefix::None;
    std::string_view drive;  // the letter, for the drive forms
    std::string_view server; // for the share forms
    std::string_view share;  // for the share forms
    bool has_root = false;   // a separator right after the prefix (shares always have one)
    std::vector<PathComponent> components; // "." dropped, ".." kept, repeated separators merged
};

ParsedPath parse_path(std::string_view path, PathFlavour flavour);

// Absolute: a drive or share beginning with a root on Windows, a leading "/" on POSIX.
bool is_absolute(const ParsedPath& parsed);

// The last component when it is a plain name; none when the path ends in a root, a
// prefix or "..".
std::optional<std::string_view> file_name(std::string_view path, PathFlavour flavour);

// The path without its last component (the empty path for a bare file name).
std::string_view parent_path(std::string_view path, PathFlavour flavour);

// The text after the last dot of a file name; none without a dot or when the only dot is
// the first character; empty when the name ends in a dot.
std::optional<std::string_view> extension_of(std::string_view file_name);

} // namespace quirrel
