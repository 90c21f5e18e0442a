/*
 * Tests how a folder path becomes a host name and back, and that a request on that host reaches
 * only files inside the folder. The first two tests fix the encoding and which hosts are refused.
 * The third builds a temporary tree with links, with an access scope rooted at home, and sends
 * each row through serve_local_file. It checks the status and the headers every local-file answer
 * shares, and compares the folder host with the shared "localhost" host.
 */
#include "core/serving/folder_host.h"
#include "core/serving/local_file.h"
#include "serving_test_support.h"
#include "temp_tree.h"

namespace {

using quirrel::testing::header;

// The host is "f" followed by two lower-case hex digits per byte of the folder. For example, "/a
// b" becomes f + 2f + 61 + 20 + 62, giving "f2f612062".
TEST(FolderHost, EncodesTheFolderAsLowerCaseHexOfItsBytes) {
    struct Row {
        const char* folder;
        const char* host;
    };
    const Row rows[] = {
        {"/home/me", "f2f686f6d652f6d65"},
        {"/", "f2f"},
        {"/Ünï", "f2fc39c6ec3af"},
        {"/a b", "f2f612062"},
    };
    // folder_from_host must give back exactly the folder that was encoded, so the mapping is
    // checked in both directions.
    for (const Row& row : rows) {
        EXPECT_EQ(quirrel::folder_host(row.folder), row.host);
        EXPECT_EQ(quirrel::folder_from_host(row.host), row.folder);
    }
}

// The rows cover an empty host, a missing "f" prefix, upper-case digits, an odd count of hex
// digits ("f2f6", "ff2f"), non-hex characters, a space, a decoded folder that does not start with
// "/" ("f6d65"), and one holding a NUL byte ("f2f00").
TEST(FolderHost, RefusesHostsThatAreNotTheFormat) {
    for (const char* host : {"", "f", "localhost", "F2F", "f2F", "f2", "f2f6", "g2f", "f2g",
                             "f2f 6", "f6d65", "f2f00", "ff2f"})
        EXPECT_EQ(quirrel::folder_from_host(host), std::nullopt) << host;
}

TEST(FolderHost, ServesOnlyTheFolderTree) {
    quirrel::testing::TempTree tree;
    tree.file("home/me/site/page.html", "<!doctype html><p>page</p>");
    tree.file("home/me/site/sub/style.css", "p{}");
    tree.file("home/me/site/.git/config", "[core]");
    tree.file("home/me/site-old/page.html", "old");
    tree.file("home/me/other/secret.txt", "secret");
    tree.file("outside/x/page.html", "outside");
    tree.link("home/me/site/link-out", tree.path("home/me/other/secret.txt"));
    tree.link("home/me/site/link-in-tree", tree.path("home/me/site/sub/style.css"));
    tree.link("home/me/site-link", tree.path("home/me/site"));
    // Only home is in the scope, so "outside/x" stays refused even when it is named as its own
    // host.
    quirrel::AccessScope scope =
        quirrel::AccessScope::from_known_folders({.home = tree.path("home/me")});

    const std::string r = tree.root();
    // Every row except the last few asks through this host. The file must lie under home/me/site
    // after dot-dot segments, percent escapes and links are resolved. "site-old" checks that a
    // shared name prefix is not enough to count as inside.
    const std::string site = quirrel::folder_host(r + "/home/me/site");
    struct Row {
        const char* title;
        std::string host;
        std::string raw_path;
        int status;
    };
    const Row rows[] = {
        {"the document itself", site, r + "/home/me/site/page.html", 200},
        {"a file below it", site, r + "/home/me/site/sub/style.css", 200},
        {"a link that stays in the tree", site, r + "/home/me/site/link-in-tree", 200},
        {"missing in the tree", site, r + "/home/me/site/nothing.png", 404},
        {"sibling folder in the scope", site, r + "/home/me/other/secret.txt", 403},
        {"sibling sharing a prefix", site, r + "/home/me/site-old/page.html", 403},
        {"dot-dot out of the tree", site, r + "/home/me/site/../other/secret.txt", 403},
        {"encoded dot-dot out", site, r + "/home/me/site/%2e%2e/other/secret.txt", 403},
        {"link out of the tree", site, r + "/home/me/site/link-out", 403},
        {"hidden folder in the tree", site, r + "/home/me/site/.git/config", 403},
        {"folder named through a link", quirrel::folder_host(r + "/home/me/site-link"),
         r + "/home/me/site-link/page.html", 200},
        {"folder outside the scope", quirrel::folder_host(r + "/outside/x"),
         r + "/outside/x/page.html", 403},
        {"upper-case host", "F" + site.substr(1), r + "/home/me/site/page.html", 403},
        {"odd host", site + "2", r + "/home/me/site/page.html", 403},
        {"relative folder", quirrel::folder_host("home/me/site"), r + "/home/me/site/page.html",
         403},
        {"unknown host", "example.com", r + "/home/me/site/page.html", 403},
        {"shared host reaches the sibling", "localhost", r + "/home/me/other/secret.txt", 200},
    };
    // Each row goes through the same checks. SCOPED_TRACE labels failures with the row's title,
    // because several rows share a host and a path.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        quirrel::SchemeResponse response =
            quirrel::serve_local_file(scope, row.host, row.raw_path, std::nullopt);
        EXPECT_EQ(response.status, row.status);
        quirrel::testing::expect_local_file_headers(response);
    }

    // Unlike the shared "localhost" host, a page served from its own folder host gets no
    // Content-Security-Policy header at all.
    quirrel::SchemeResponse page =
        quirrel::serve_local_file(scope, site, r + "/home/me/site/page.html", std::nullopt);
    EXPECT_EQ(page.body, "<!doctype html><p>page</p>");
    EXPECT_EQ(header(page, "Content-Security-Policy"), "(none)");
}

} // namespace
