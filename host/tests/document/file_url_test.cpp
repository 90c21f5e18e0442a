/*
 * Checks the two steps that give a document its folder URL. parent_path trims a path to its
 * folder, and directory_url turns that folder into a file URL; both follow the given path flavour,
 * and a rejected path compares as the empty string. A third table checks parse_url_host, which
 * either puts a server name into the host form used in those URLs or rejects it.
 */
#include "core/document/file_url.h"
#include "core/document/url_host.h"

#include <gtest/gtest.h>

namespace quirrel {
namespace {

// One table row: a document path and the folder URL expected for it.
struct UrlCase {
    const char* document;
    const char* base_url; // "" when none can be formed
};

// Passes the document's parent rather than the document, so the file name never reaches the URL.
// SCOPED_TRACE labels any failure with the row's path.
void check(const UrlCase& row, PathFlavour flavour) {
    SCOPED_TRACE(row.document);
    EXPECT_EQ(directory_url(parent_path(row.document, flavour), flavour).value_or(""),
              row.base_url);
}

// Drive letters come out upper-case and server names lower-case. Spaces, '#', '%', control and
// non-ASCII bytes are percent-encoded, while '[', '&', ';' and similar characters stay as they
// are. A '..' component is kept but '.' is dropped. Relative, drive-relative and rooted-only paths
// give no URL, and so do device and volume forms, a server name with a space and invalid UTF-8.
TEST(DirectoryUrl, WindowsDocumentFolders) {
    const UrlCase rows[] = {
        {R"(C:\Users\me\Docs\notes.md)", "file:///C:/Users/me/Docs/"},
        {R"(c:\notes.md)", "file:///C:/"},
        {R"(D:\My Docs\a#b\Über.md)", "file:///D:/My%20Docs/a%23b/"},
        {R"(D:\Texte\Übersicht\a.md)", "file:///D:/Texte/%C3%9Cbersicht/"},
        {R"(\\FileServer\share\docs\a.html)", "file://fileserver/share/docs/"},
        {R"(\\?\C:\docs\a.txt)", "file:///C:/docs/"},
        {R"(\\?\UNC\Server\my share\a.md)", "file://server/my%20share/"},
        {R"(C:\a\..\b\x.md)", "file:///C:/a/../b/"},
        {R"(C:\a\.\b\x.md)", "file:///C:/a/b/"},
        {R"(C:\x [1] & y\%50\a.md)", "file:///C:/x%20[1]%20&%20y/%2550/"},
        {"C:\\q?\"<>`{}\x7f\x01;=@^|+\\a.md", "file:///C:/q%3F%22%3C%3E%60%7B%7D%7F%01;=@^|+/"},
        {R"(docs\notes.md)", ""},
        {"notes.md", ""},
        {"C:notes.md", ""},
        {R"(\rooted\notes.md)", ""},
        {R"(\\.\COM1\a.md)", ""},
        {R"(\\?\Volume{1}\a.md)", ""},
        {R"(\\bad host\share\a.md)", ""},
        {"C:\\bad\xff\\a.md", ""},
    };
    for (const auto& row : rows)
        check(row, PathFlavour::Windows);
}

// In this flavour a backslash is an ordinary character and stays unescaped. An empty component
// from '//' is dropped.
TEST(DirectoryUrl, PosixDocumentFolders) {
    const UrlCase rows[] = {
        {"/home/me/Docs/notes.md", "file:///home/me/Docs/"},
        {"/notes.md", "file:///"},
        {"/My Docs/a#b/Über.md", "file:///My%20Docs/a%23b/"},
        {"/Texte/Übersicht/a.md", "file:///Texte/%C3%9Cbersicht/"},
        {"/a/../b/x.md", "file:///a/../b/"},
        {"/a/./b//x.md", "file:///a/b/"},
        {"/x [1] & y/%50/a.md", "file:///x%20[1]%20&%20y/%2550/"},
        {"/back\\slash/a.md", "file:///back\\slash/"},
        {"docs/notes.md", ""},
        {"notes.md", ""},
        {"/bad\xff/a.md", ""},
    };
    for (const auto& row : rows)
        check(row, PathFlavour::Posix);
}

TEST(UrlHost, ServerNamesInTheirNormalForm) {
    const std::pair<const char*, const char*> rows[] = {
        {"FileServer", "fileserver"},
        {"Bücher.Example", "xn--bcher-kva.example"},
        {"xn--bcher-kva.example", "xn--bcher-kva.example"},
        {"192.168.0.1", "192.168.0.1"},
        {"0xC0.0250.1", "192.168.0.1"},
        {"3232235521", "192.168.0.1"},
        {"1.2.3.4.", "1.2.3.4"},
        {"[2001:DB8:0:0:0:0:0:1]", "[2001:db8::1]"},
        {"[::ffff:192.168.0.1]", "[::ffff:c0a8:1]"},
        {"[1:0:0:2:0:0:0:3]", "[1:0:0:2::3]"},
        {"[0:0:0:0:0:0:0:0]", "[::]"},
        // Rejected: forbidden code points, bad numbers, broken addresses, bad punycode.
        {"bad host", nullptr},
        {"a<b", nullptr},
        {"", nullptr},
        {"256.0.0.1", nullptr},
        {"1.2.3.4.5", nullptr},
        {"example.09", nullptr},
        {"[1::2::3]", nullptr},
        {"[::1", nullptr},
        {"xn--a.example", nullptr},
    };
    for (const auto& [server, host] : rows) {
        SCOPED_TRACE(server);
        const auto parsed = parse_url_host(server);
        // For rejection rows, the streamed message is built only when the expectation fails, which
        // is when a value exists, so *parsed is never read while empty.
        if (host)
            EXPECT_EQ(parsed.value_or("<rejected>"), host);
        else
            EXPECT_FALSE(parsed.has_value()) << *parsed;
    }
}

} // namespace
} // namespace quirrel
