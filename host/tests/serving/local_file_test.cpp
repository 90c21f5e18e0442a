/*
 * Drives serve_local_file on the shared "localhost" host against a temporary tree. The scope there
 * has four known folders: home, a desktop inside home, and documents and downloads outside it. The
 * fixture builds plain files, names holding '#' and '?', links leading out of and into the scope,
 * a dangling link, a 100-byte data file and a named pipe. Each test goes through get(), which also
 * checks the headers every answer shares. The tests cover which raw paths resolve to which status
 * and body, the content type and headers, byte ranges, and an empty file.
 */
#include "core/serving/local_file.h"
#include "serving_test_support.h"
#include "temp_tree.h"

#include <sys/stat.h>

namespace {

using quirrel::testing::header;

class LocalFile : public ::testing::Test {
protected:
    // "home/me2" shares a prefix with home and must still count as outside. "outside/link-in" is a
    // link from outside the scope to a file inside it.
    LocalFile() {
        tree.file("home/me/note.txt", "note");
        tree.file("home/me/sub/deep.md", "# deep");
        tree.file("home/me/a#b.txt", "hash");
        tree.file("home/me/q?.txt", "question");
        tree.file("home/me/Desktop/d.txt", "desktop");
        tree.file("docs/doc.md", "document");
        tree.file("dl/get.txt", "download");
        tree.file("outside/secret.txt", "secret");
        tree.file("home/me2/file.txt", "neighbour");
        tree.file("home/me/page.html", "<!doctype html><p>hi</p>");
        tree.link("home/me/link-out", tree.path("outside/secret.txt"));
        tree.link("home/me/dir-out", tree.path("outside"));
        tree.link("outside/link-in", tree.path("home/me/note.txt"));
        tree.link("home/me/dangling", tree.path("outside/nothing.txt"));
        // The content is "0123456789" repeated ten times, so byte i is '0' + i % 10. This lets the
        // range rows predict each body: bytes 10–19 are "0123456789".
        std::string data;
        for (int i = 0; i < 100; ++i)
            data += static_cast<char>('0' + i % 10);
        tree.file("home/me/data.bin", data);
        // Opening a FIFO for reading blocks until a writer appears. The pipe row checks that the
        // server refuses it without opening it that way.
        mkfifo(tree.path("home/me/pipe").c_str(), 0600);
    }

    // Every request uses the shared host and the fixture's scope, and every response must pass the
    // common header checks before a test looks at it.
    quirrel::SchemeResponse get(const std::string& raw_path,
                                std::optional<std::string_view> range = std::nullopt) const {
        quirrel::SchemeResponse response =
            quirrel::serve_local_file(scope, "localhost", raw_path, range);
        quirrel::testing::expect_local_file_headers(response);
        return response;
    }

    quirrel::testing::TempTree tree;
    quirrel::AccessScope scope = quirrel::AccessScope::from_known_folders({
        .home = tree.path("home/me"),
        .desktop = tree.path("home/me/Desktop"),
        .documents = tree.path("docs"),
        .downloads = tree.path("dl"),
    });
};

// 403 means the resolved file lies outside every root, or the path is malformed, even when nothing
// exists there. 404 is given only for a missing file that would lie inside the scope. Where a link
// points decides the answer, not where the link lives.
TEST_F(LocalFile, JudgesEachPathByWhereTheFileReallyLies) {
    struct Row {
        const char* title;
        std::string raw_path;
        int status;
        std::string body;
    };
    const std::string r = tree.root();
    // Percent escapes are decoded exactly once, so "%252e%252e" becomes a literal folder named
    // "%2e%2e" and gives 404. "%2F" acts as a separator. A literal '?' or '#' is part of the name,
    // not a query or fragment. Bad or cut escapes and an encoded NUL give 403.
    const Row rows[] = {
        {"inside home", r + "/home/me/note.txt", 200, "note"},
        {"inside desktop", r + "/home/me/Desktop/d.txt", 200, "desktop"},
        {"inside documents", r + "/docs/doc.md", 200, "document"},
        {"inside downloads", r + "/dl/get.txt", 200, "download"},
        {"outside every root", r + "/outside/secret.txt", 403, ""},
        {"neighbour sharing a prefix", r + "/home/me2/file.txt", 403, ""},
        {"dot-dot staying inside", r + "/home/me/sub/../note.txt", 200, "note"},
        {"dot-dot climbing out", r + "/home/me/../../outside/secret.txt", 403, ""},
        {"encoded dot-dot climbing out", r + "/home/me/%2e%2e/%2E%2E/outside/secret.txt", 403, ""},
        {"encoded dot-dot staying inside", r + "/home/me/sub/%2e%2e/note.txt", 200, "note"},
        {"single dots", r + "/home/me/./sub/./deep.md", 200, "# deep"},
        {"encoded slash is a separator", r + "/home/me%2Fsub%2Fdeep.md", 200, "# deep"},
        {"encoded name", r + "/home/me/%6Eote.txt", 200, "note"},
        {"decoded only once", r + "/home/me/%252e%252e/note.txt", 404, ""},
        {"link out of the scope", r + "/home/me/link-out", 403, ""},
        {"folder link out of the scope", r + "/home/me/dir-out/secret.txt", 403, ""},
        {"link into the scope", r + "/outside/link-in", 200, "note"},
        {"dangling link", r + "/home/me/dangling", 403, ""},
        {"missing inside", r + "/home/me/nothing.txt", 404, ""},
        {"missing under a missing folder", r + "/home/me/no/such.txt", 404, ""},
        {"missing under a file", r + "/home/me/note.txt/x", 404, ""},
        {"missing outside", r + "/outside/nothing.txt", 403, ""},
        {"missing behind a link out", r + "/home/me/dir-out/nothing.txt", 403, ""},
        {"missing, climbing out", r + "/home/me/no/../../../outside/nothing.txt", 403, ""},
        {"hash in the name", r + "/home/me/a%23b.txt", 200, "hash"},
        {"question mark in the name", r + "/home/me/q%3F.txt", 200, "question"},
        {"trailing encoded hash is part of the name", r + "/home/me/note.txt%23", 404, ""},
        {"trailing literal question mark is part of the name", r + "/home/me/note.txt?", 404, ""},
        {"trailing literal hash is part of the name", r + "/home/me/note.txt#", 404, ""},
        {"a folder is not a file", r + "/home/me/sub", 403, ""},
        {"a named pipe is not a file and does not block", r + "/home/me/pipe", 403, ""},
        {"bad percent escape", r + "/home/me/%zz.txt", 403, ""},
        {"cut percent escape", r + "/home/me/note.txt%2", 403, ""},
        {"encoded NUL", r + "/home/me/note.txt%00.png", 403, ""},
        {"relative path", "home/me/note.txt", 403, ""},
        {"empty path", "", 403, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        quirrel::SchemeResponse response = get(row.raw_path);
        EXPECT_EQ(response.status, row.status);
        EXPECT_EQ(response.body, row.body);
    }
}

// The ".md" name gives text/markdown. Accept-Ranges is sent even without a Range header, and a
// non-HTML file on the shared host gets no Content-Security-Policy.
TEST_F(LocalFile, SendsTheTypeFromNameAndBytesAndAcceptsRanges) {
    quirrel::SchemeResponse response = get(tree.path("docs/doc.md"));
    EXPECT_EQ(response.content_type, "text/markdown");
    EXPECT_EQ(header(response, "Accept-Ranges"), "bytes");
    EXPECT_EQ(header(response, "Content-Security-Policy"), "(none)");
}

// A page reached through the shared "localhost" host must not read other files as that origin.
TEST_F(LocalFile, DocumentsOnTheSharedHostRunInASandbox) {
    quirrel::SchemeResponse response = get(tree.path("home/me/page.html"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, "text/html");
    // A CSP sandbox without allow-same-origin lets the page's scripts run but gives the page an
    // opaque origin, so it cannot read sibling files as "localhost".
    EXPECT_EQ(header(response, "Content-Security-Policy"), "sandbox allow-scripts");
}

TEST_F(LocalFile, ByteRanges) {
    struct Row {
        const char* range;
        int status;
        std::string body;
        std::string content_range;
    };
    const Row rows[] = {
        {"bytes=10-19", 206, "0123456789", "bytes 10-19/100"},
        {"bytes=95-", 206, "56789", "bytes 95-99/100"},
        {"bytes=-3", 206, "789", "bytes 97-99/100"},
        {"bytes=98-1000", 206, "89", "bytes 98-99/100"},
        {"bytes=100-", 416, "", "bytes */100"},
        {"bytes=0-1,4-5", 200, std::string(), "(none)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.range);
        quirrel::SchemeResponse response = get(tree.path("home/me/data.bin"), row.range);
        EXPECT_EQ(response.status, row.status);
        // A 200 row means the range was ignored, so only the full 100-byte length is checked.
        if (row.status != 200) {
            EXPECT_EQ(response.body, row.body);
        } else {
            EXPECT_EQ(response.body.size(), 100u);
        }
        EXPECT_EQ(header(response, "Content-Range"), row.content_range);
        EXPECT_EQ(header(response, "Accept-Ranges"), "bytes");
    }
}

// With size 0, even start 0 is not below the size, so "bytes=0-" cannot be satisfied. The same
// file without a range is still 200 with an empty body.
TEST_F(LocalFile, AnEmptyFileIsServedWholeAndNoRangeFitsIt) {
    tree.file("home/me/empty.txt", "");
    EXPECT_EQ(get(tree.path("home/me/empty.txt")).status, 200);
    EXPECT_EQ(get(tree.path("home/me/empty.txt"), "bytes=0-").status, 416);
}

} // namespace
