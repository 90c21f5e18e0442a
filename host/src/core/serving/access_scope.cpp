#include "core/serving/access_scope.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace quirrel {

namespace {

// The known folder that a "$NAME" stands for.
const std::string* known_folder(std::string_view name, const KnownFolders& folders) {
    if (name == "$HOME")
        return &folders.home;
    if (name == "$DESKTOP")
        return &folders.desktop;
    if (name == "$DOCUMENT")
        return &folders.documents;
    if (name == "$DOWNLOAD")
        return &folders.downloads;
    return nullptr;
}

// A folder as it really lies: links followed where it exists, otherwise the lexical form, so
// that a folder created later is still covered.
std::string canonical_folder(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
    if (real)
        return real.get();
    std::string lexical = std::filesystem::path(folder).lexically_normal().string();
    if (lexical.size() > 1 && lexical.ends_with('/'))
        lexical.pop_back();
    return lexical;
}

// The folder that a pattern covers, or nothing. Only the form "<folder>/**" occurs.
std::optional<std::string> pattern_folder(std::string_view pattern, const KnownFolders& folders) {
    if (!pattern.ends_with("**"))
        return std::nullopt;
    std::string_view base = pattern.substr(0, pattern.size() - 2);
    while (base.size() > 1 && (base.back() == '/' || base.back() == '\\'))
        base.remove_suffix(1);
    std::string folder;
    if (base.starts_with('$')) {
        std::size_t name_end = base.find_first_of("/\\");
        const std::string* known = known_folder(base.substr(0, name_end), folders);
        if (!known || known->empty())
            return std::nullopt;
        folder = *known;
        if (name_end != std::string_view::npos)
            folder += base.substr(name_end);
    } else {
        folder = base;
    }
    for (char& c : folder) {
        if (c == '\\')
            c = '/';
    }
    // A drive letter or any other relative folder names nothing on this system.
    if (!folder.starts_with('/'))
        return std::nullopt;
    return canonical_folder(folder);
}

} // namespace

AccessScope AccessScope::from_known_folders(const KnownFolders& folders) {
    std::vector<Root> roots;
    for (std::string_view pattern : access_scope_patterns)
        roots.push_back({pattern, pattern_folder(pattern, folders)});
    return AccessScope(std::move(roots));
}

bool AccessScope::contains(std::string_view canonical_path) const {
    for (const Root& root : m_roots) {
        if (root.folder && path_is_within(canonical_path, *root.folder))
            return true;
    }
    return false;
}

bool path_is_within(std::string_view canonical_path, std::string_view canonical_folder) {
    if (canonical_folder == "/")
        return canonical_path.starts_with('/');
    return canonical_path.starts_with(canonical_folder) &&
           (canonical_path.size() == canonical_folder.size() ||
            canonical_path[canonical_folder.size()] == '/');
}

} // namespace quirrel
