/*
 * Tests AccessScope, which builds five root entries in fixed order from the known folders, each
 * with a pattern and a canonical folder or none. contains is checked against those folders.
 * path_is_within compares whole path components rather than text prefixes.
 */
#include "core/serving/access_scope.h"
#include "temp_tree.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessScope, ResolvesThePatternsInOrderToCanonicalFolders) {
    quirrel::testing::TempTree tree;
    tree.folder("home/me/Desktop");
    tree.folder("real-docs");
    // Documents is a link to real-docs, so its root must resolve to the link's target.
    tree.link("home/me/Documents", tree.path("real-docs"));
    // Redundant separators, '.' and the trailing slash are removed, and the empty downloads entry
    // leaves its root without a folder.
    quirrel::AccessScope scope = quirrel::AccessScope::from_known_folders({
        .home = tree.path("home/me/"),
        .desktop = tree.path("home//me/./Desktop"),
        .documents = tree.path("home/me/Documents"),
        .downloads = "",
    });

    const auto& roots = scope.roots();
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_EQ(roots[0].pattern, "D:\\\\**");
    EXPECT_EQ(roots[0].folder, std::nullopt);
    EXPECT_EQ(roots[1].pattern, "$DESKTOP/**");
    EXPECT_EQ(roots[1].folder, tree.path("home/me/Desktop"));
    EXPECT_EQ(roots[2].folder, tree.path("real-docs"));
    EXPECT_EQ(roots[3].folder, std::nullopt);
    EXPECT_EQ(roots[4].pattern, "$HOME/**");
    EXPECT_EQ(roots[4].folder, tree.path("home/me"));
}

// A home folder that does not exist but is absolute is still kept, with its slash trimmed; a
// relative desktop gets no folder.
TEST(AccessScope, AKnownFolderThatDoesNotExistYetIsStillCovered) {
    quirrel::AccessScope scope = quirrel::AccessScope::from_known_folders(
        {.home = "/nonexistent-quirrel/me/", .desktop = "relative/Desktop"});
    EXPECT_EQ(scope.roots()[4].folder, "/nonexistent-quirrel/me");
    EXPECT_EQ(scope.roots()[1].folder, std::nullopt);
    EXPECT_TRUE(scope.contains("/nonexistent-quirrel/me/a.md"));
}

// '/home/me2' begins with the text '/home/me' but lies outside it, while '/' holds every path.
TEST(AccessScope, ContainmentIsPerComponent) {
    struct Row {
        const char* path;
        const char* folder;
        bool inside;
    };
    const Row rows[] = {
        {"/home/me", "/home/me", true},           {"/home/me/a.md", "/home/me", true},
        {"/home/me/x/y/z.png", "/home/me", true}, {"/home/me2/a.md", "/home/me", false},
        {"/home/me2", "/home/me", false},         {"/home", "/home/me", false},
        {"/etc/passwd", "/home/me", false},       {"/etc/passwd", "/", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(quirrel::path_is_within(row.path, row.folder), row.inside)
            << row.path << " in " << row.folder;
}

// With every known folder empty, no root has a folder, so even '/' is outside.
TEST(AccessScope, NothingIsInsideWhenNoFolderIsKnown) {
    quirrel::AccessScope scope = quirrel::AccessScope::from_known_folders({});
    EXPECT_FALSE(scope.contains("/"));
    EXPECT_FALSE(scope.contains("/home/me/a.md"));
    EXPECT_FALSE(scope.contains("D:\\a.md"));
}

} // namespace
