/*
 * Makes a uniquely named folder under the system temporary directory for each TempTree, keeps its
 * canonical path as the root, and removes the whole tree when the object is destroyed. path joins
 * the root and a relative name with "/". file and link create any missing parent folders first.
 */
#include "temp_tree.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace quirrel::testing {

TempTree::TempTree() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable buffer.
    std::string pattern = (fs::temp_directory_path() / "quirrel-serving-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    // canonical resolves any links in the temporary directory's path. This lets paths built on
    // root match the paths the server gets after resolving links.
    m_root = fs::canonical(pattern).string();
}

TempTree::~TempTree() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(m_root, ignored);
}

std::string TempTree::path(std::string_view relative) const {
    return m_root + "/" + std::string(relative);
}

void TempTree::file(std::string_view relative, std::string_view bytes) {
    fs::create_directories(fs::path(path(relative)).parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // file returns. Empty bytes leave an empty file.
    std::ofstream(path(relative), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempTree::folder(std::string_view relative) {
    fs::create_directories(path(relative));
}

void TempTree::link(std::string_view relative, const std::string& target) {
    fs::create_directories(fs::path(path(relative)).parent_path());
    // The target is stored exactly as given, and the callers pass absolute paths. Creating a link
    // over an existing name throws.
    fs::create_symlink(target, path(relative));
}

} // namespace quirrel::testing
