#pragma once

// A folder tree made for one test and removed after it.

#include <filesystem>
#include <string>
#include <string_view>

namespace quirrel::testing {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The canonical root; every other path is relative to it.
    const std::string& root() const { return m_root; }
    std::string path(std::string_view relative) const;

    // Parent folders are made as needed.
    void file(std::string_view relative, std::string_view bytes);
    void folder(std::string_view relative);
    void link(std::string_view relative, const std::string& target);

private:
    std::string m_root;
};

} // namespace quirrel::testing
