/*
 * Tests the path splitting rules for the Windows and POSIX flavours. file_name gives the last
 * normal component or none; parent_path gives the text before it, keeping its separator;
 * is_absolute reads the parsed path; extension_of takes the text after the last dot.
 */
#include "core/document/path_rules.h"

#include <gtest/gtest.h>

namespace quirrel {
namespace {

// One path with its expected file name, parent text and absoluteness.
struct PathCase {
    const char* path;
    const char* file_name; // nullptr: none
    const char* parent;
    bool absolute;
};

void check(const PathCase& row, PathFlavour flavour) {
    SCOPED_TRACE(row.path);
    const auto name = file_name(row.path, flavour);
    // The streamed *name is built only on failure, which is when a name exists.
    if (row.file_name)
        EXPECT_EQ(name, std::optional<std::string_view>(row.file_name));
    else
        EXPECT_FALSE(name.has_value()) << *name;
    EXPECT_EQ(parent_path(row.path, flavour), row.parent);
    EXPECT_EQ(is_absolute(parse_path(row.path, flavour)), row.absolute);
}

// 'C:notes.md' is drive-relative and '\dir' is rooted without a drive, so neither is absolute. A
// trailing '.' is skipped, so 'C:\a\notes.md\.' still names notes.md, while '..' leaves no file
// name and is cut from the parent. Repeated separators stay in the parent text.
TEST(PathRules, WindowsBeginningsAndComponents) {
    const PathCase rows[] = {
        {R"(C:\Users\me\Docs\notes.md)", "notes.md", R"(C:\Users\me\Docs\)", true},
        {"C:/Users/me/notes.md", "notes.md", "C:/Users/me/", true},
        {R"(c:\notes.md)", "notes.md", R"(c:\)", true},
        {"C:notes.md", "notes.md", "C:", false},
        {"C:", nullptr, "C:", false},
        {R"(C:\)", nullptr, R"(C:\)", true},
        {R"(\dir\notes.md)", "notes.md", R"(\dir\)", false},
        {R"(docs\notes.md)", "notes.md", R"(docs\)", false},
        {"notes.md", "notes.md", "", false},
        {R"(C:\a\..)", nullptr, R"(C:\a\)", true},
        {R"(C:\a\notes.md\.)", "notes.md", R"(C:\a\)", true},
        {R"(C:\a\\\b.md)", "b.md", R"(C:\a\\\)", true},
        {R"(\\server\share\docs\a.html)", "a.html", R"(\\server\share\docs\)", true},
        {"//server/share/a.html", "a.html", "//server/share/", true},
        {R"(\\server\share)", nullptr, R"(\\server\share)", true},
        {R"(\\?\C:\docs\a.txt)", "a.txt", R"(\\?\C:\docs\)", true},
        {R"(\\?\UNC\server\share\a.md)", "a.md", R"(\\?\UNC\server\share\)", true},
        // The long forms take only the backslash as separator.
        {R"(\\?\C:\docs/a.txt)", "docs/a.txt", R"(\\?\C:\)", true},
        {R"(\\.\COM1)", nullptr, R"(\\.\COM1)", true},
    };
    for (const auto& row : rows)
        check(row, PathFlavour::Windows);
}

// Only '/' separates components here, so 'C:\notes.md' is one relative name.
TEST(PathRules, PosixComponents) {
    const PathCase rows[] = {
        {"/home/me/Docs/notes.md", "notes.md", "/home/me/Docs/", true},
        {"/notes.md", "notes.md", "/", true},
        {"/", nullptr, "/", true},
        {"docs/notes.md", "notes.md", "docs/", false},
        {"notes.md", "notes.md", "", false},
        {"/a/..", nullptr, "/a/", true},
        {"/a/notes.md/.", "notes.md", "/a/", true},
        {"//a///b.md", "b.md", "//a///", true},
        {R"(C:\notes.md)", R"(C:\notes.md)", "", false},
    };
    for (const auto& row : rows)
        check(row, PathFlavour::Posix);
}

// 'notes.' gives an empty extension, unlike '.md', which gives none. The case is kept ('MD'), so
// lower-casing happens later, in load_document.
TEST(PathRules, ExtensionIsTextAfterTheLastDotUnlessOnlyALeadingDot) {
    const std::pair<const char*, const char*> rows[] = {
        {"README.MD", "MD"}, {"archive.tar.md", "md"}, {"..md", "md"},     {"notes.", ""},
        {".md", nullptr},    {"notes", nullptr},       {".md.txt", "txt"},
    };
    for (const auto& [name, extension] : rows) {
        SCOPED_TRACE(name);
        if (extension)
            EXPECT_EQ(extension_of(name), std::optional<std::string_view>(extension));
        else
            EXPECT_FALSE(extension_of(name).has_value());
    }
}

} // namespace
} // namespace quirrel
