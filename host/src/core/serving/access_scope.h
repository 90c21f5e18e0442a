#pragma once

// The trees of folders from which local files may be served. The patterns are written with the
// user's known folders as "$NAME"; each is resolved once, at start, to a canonical folder.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quirrel {

// In the order in which they are tried. "/" and "\" both separate components, a doubled
// separator counts as one, and the closing "**" covers the folder's whole tree.
inline constexpr std::array<std::string_view, 5> access_scope_patterns = {
    "D:\\\\**", "$DESKTOP/**", "$DOCUMENT/**", "$DOWNLOAD/**", "$HOME/**",
};

// The user's known folders as absolute paths; an empty text for one that the system does not
// know. The shell passes the XDG folders (g_get_home_dir, g_get_user_special_dir).
struct KnownFolders {
    std::string home = {};
    std::string desktop = {};
    std::string documents = {};
    std::string downloads = {};
};

class AccessScope {
public:
    struct Root {
        std::string_view pattern;
        // The canonical folder whose tree the pattern covers; nothing when the pattern
        // names no folder of this system (a drive letter, an unknown known folder).
        std::optional<std::string> folder;
    };

    static AccessScope from_known_folders(const KnownFolders& folders);

    // Whether a canonical absolute path (no ".", "..", links or doubled "/") lies inside one
    // of the trees. Containment is per component: /home/me2 is not inside /home/me.
    bool contains(std::string_view canonical_path) const;

    const std::vector<Root>& roots() const { return m_roots; }

private:
    explicit AccessScope(std::vector<Root> roots) : m_roots(std::move(roots)) {}

    std::vector<Root> m_roots;
};

// Per-component containment of one canonical path in one canonical folder's tree.
bool path_is_within(std::string_view canonical_path, std::string_view canonical_folder);

} // namespace quirrel
