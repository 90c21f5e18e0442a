/*
 * Tests load_document, which turns a path into either a DocumentPayload (path, name, extension,
 * content, base_url) or an error text. The extension decides first whether the file is read at
 * all; the bytes must then be strict UTF-8 and are kept unchanged. Each test makes its files in a
 * TemporaryFolder that is removed when the test ends. The last test checks the JSON form of the
 * payload.
 */
#include "core/document/load_document.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quirrel {
namespace {

using namespace std::string_literals;
using testing::TemporaryFolder;

// Compared word for word, so any change to the message must be made here too.
constexpr const char* unsupported = "Only HTML, Markdown, and text files are supported.";

// The name is kept as written, while the extension is lower-cased by full Unicode rules; '..md'
// still yields 'md'.
TEST(LoadDocument, NameAndExtensionFollowTheFileName) {
    const std::tuple<const char*, const char*> rows[] = {
        {"README.MD", "md"},
        {"archive.tar.md", "md"},
        {"..md", "md"},
        {"page.HTM", "htm"},
        {"notes.Markdown", "markdown"},
        {"Ünï.TXT", "txt"},
        {"a.TEXT", "text"},
        // The Kelvin sign lower-cases to "k" only by the full Unicode mapping.
        {"notes.MAR\u212ADOWN", "markdown"},
    };
    TemporaryFolder folder;
    for (const auto& [name, extension] : rows) {
        SCOPED_TRACE(name);
        const std::string path = folder.write(name, "text");
        const auto loaded = load_document(path);
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value().name, name);
        EXPECT_EQ(loaded.value().extension, extension);
        EXPECT_EQ(loaded.value().path, path);
        // This expectation only holds while the temporary folder's path contains nothing that
        // directory_url escapes, since the path is spliced in raw.
        EXPECT_EQ(loaded.value().base_url, "file://" + folder.path().string() + "/");
    }
}

// '.md' has no extension, 'notes.' has an empty one and 'notes.md.bak' ends in 'bak', so all of
// them are refused.
TEST(LoadDocument, UnsupportedNamesFailBeforeTheFileIsTouched) {
    TemporaryFolder folder;
    // The file names exist, so only the extension rule can refuse them.
    for (const char* name : {".md", "notes", "notes.", "notes.pdf", "notes.md.bak"}) {
        SCOPED_TRACE(name);
        const auto loaded = load_document(folder.write(name, "text"));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), unsupported);
    }
    // A missing file with a bad extension gets the extension error rather than a not-found error,
    // showing that the name check runs before any file access. '/..' has no file name at all.
    EXPECT_EQ(load_document((folder.path() / "missing.pdf").string()).error(), unsupported);
    EXPECT_EQ(load_document(folder.path().string() + "/..").error(), unsupported);
}

// A byte-order mark, CRLF and an embedded NUL pass through untouched. A UTF-16 mark, a Latin-1
// byte and an overlong sequence are rejected with the decoder's message.
TEST(LoadDocument, ContentIsTheFileDecodedStrictly) {
    const std::pair<std::string, std::string> loadable[] = {
        {"\xEF\xBB\xBF# Title\n", "\xEF\xBB\xBF# Title\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"", ""},
        {"nul\0byte"s, "nul\0byte"s},
        {"\xF0\x9F\x98\x80 \xE2\x80\xA8", "\xF0\x9F\x98\x80 \xE2\x80\xA8"},
    };
    TemporaryFolder folder;
    for (const auto& [bytes, content] : loadable) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto loaded = load_document(folder.write("doc.md", bytes));
        ASSERT_TRUE(loaded) << loaded.error();
        EXPECT_EQ(loaded.value().content, content);
    }
    for (const std::string& bytes : {"\xFF\xFE#\0"s, "caf\xE9"s, "\xC0\xAF"s}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto loaded = load_document(folder.write("doc.md", bytes));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), "stream did not contain valid UTF-8");
    }
}

TEST(LoadDocument, SystemErrorsCarryTheirCode) {
    TemporaryFolder folder;
    // A system failure is reported as the OS message followed by '(os error N)', where N is the
    // errno value.
    EXPECT_EQ(load_document((folder.path() / "missing.md").string()).error(),
              "No such file or directory (os error 2)");
    // A folder named with '.md' passes the extension check and fails only when it is read.
    std::filesystem::create_directory(folder.path() / "folder.md");
    EXPECT_EQ(load_document((folder.path() / "folder.md").string()).error(),
              "Is a directory (os error 21)");
    // A pipe with no writer must not hang the window: it reads as empty.
    const auto pipe = folder.path() / "pipe.md";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto from_pipe = load_document(pipe.string());
    ASSERT_TRUE(from_pipe) << from_pipe.error();
    EXPECT_EQ(from_pipe.value().content, "");
}

TEST(LoadDocument, RelativePathKeepsItsTextAndHasNoBaseUrl) {
    TemporaryFolder folder;
    folder.write("notes.md", "hello");
    const auto previous = std::filesystem::current_path();
    // The working folder is restored before any ASSERT can return early. Otherwise a failure would
    // leave the process inside a folder that the TemporaryFolder destructor deletes.
    std::filesystem::current_path(folder.path());
    const auto loaded = load_document("./notes.md");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(loaded) << loaded.error();
    // The path keeps its './' text, and base_url is empty because a relative path has no folder
    // URL.
    EXPECT_EQ(loaded.value(), (DocumentPayload{"./notes.md", "notes.md", "md", "hello", ""}));
}

TEST(LoadDocument, NamesThatAreNotUtf8) {
    TemporaryFolder folder;
    // A file name that is not UTF-8 becomes 'Untitled', while the path is converted lossily, with
    // U+FFFD (EF BF BD) in place of the bad byte.
    const std::string path = folder.write("bad\xFFname.md", "x");
    const auto loaded = load_document(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().name, "Untitled");
    EXPECT_EQ(loaded.value().path, folder.path().string() + "/bad\xEF\xBF\xBDname.md");
    const auto bad_folder = folder.path() / "dir\xFE";
    std::filesystem::create_directory(bad_folder);
    const auto in_bad_folder = load_document(folder.write("dir\xFE/a.md", "x"));
    ASSERT_TRUE(in_bad_folder) << in_bad_folder.error();
    // A folder name that is not UTF-8 yields no base URL, even though loading succeeds.
    EXPECT_EQ(in_bad_folder.value().base_url, "");
}

TEST(DocumentPayload, WireFormIsCompactWithKeysInOrder) {
    DocumentPayload payload{"C:\\x\\\"q\".md", "\"q\".md", "md",
                            "line\n\ttab \x01 nul\0 \xE2\x80\xA8 \xF0\x9F\x98\x80 \\"s, ""};
    EXPECT_EQ(to_json(payload).dump(),
              R"({"path":"C:\\x\\\"q\".md","name":"\"q\".md","extension":"md",)"
              R"("content":"line\n\ttab \u0001 nul\u0000 )"
              "\xE2\x80\xA8 \xF0\x9F\x98\x80 \\\\\",\"base_url\":\"\"}");
    // The text reads back as the same record.
    const auto back = nlohmann::json::parse(to_json(payload).dump());
    EXPECT_EQ(back["content"].get<std::string>(), payload.content);
}

} // namespace
} // namespace quirrel
