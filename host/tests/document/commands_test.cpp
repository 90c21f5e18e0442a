/*
 * Tests the document command handler from make_document_commands by calling it with command names
 * and JSON arguments as the page sends them. FakeDialogs answers the file dialogs with a prepared
 * path and records the settings it was given. wire turns each CommandOutcome into one comparable
 * string. The cases cover refused names and arguments, picking the startup file from the command
 * line, both dialogs and writing files, with expected answers built by payload in a
 * TemporaryFolder.
 */
#include "core/document/commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

namespace quirrel {
namespace {

using testing::read_bytes;
using testing::TemporaryFolder;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// The exact failure text for a file of any other type, compared word for word after "failed: ".
constexpr const char* unsupported = "Only HTML, Markdown, and text files are supported.";

// Answers each dialog with a prepared path and remembers how it was asked.
class FakeDialogs final : public FileDialogs {
public:
    // One answer serves both dialogs; leaving it empty stands for the user cancelling.
    std::optional<std::string> answer;
    std::optional<OpenDialogSettings> opened;
    std::optional<SaveDialogSettings> saved;

    std::optional<std::string> choose_file_to_open(const OpenDialogSettings& settings) override {
        opened = settings;
        return answer;
    }
    std::optional<std::string> choose_file_to_save(const SaveDialogSettings& settings) override {
        saved = settings;
        return answer;
    }
};

// The JSON text the page receives, or a label for the other outcomes.
std::string wire(const CommandOutcome& outcome) {
    // A result is compared as serialized JSON, so key order matters, which is why payload builds
    // an ordered_json; an outcome that is none of these three alternatives prints as declined.
    if (const auto* result = std::get_if<nlohmann::ordered_json>(&outcome))
        return result->dump();
    if (const auto* failed = std::get_if<CommandFailed>(&outcome))
        return "failed: " + failed->text;
    if (const auto* invalid = std::get_if<ArgumentInvalid>(&outcome))
        return "invalid: " + invalid->argument;
    return "declined";
}

std::string payload(const std::string& path, const std::string& name, const std::string& content,
                    const std::string& folder) {
    // The extension is what follows the last dot ("notes.md" gives "md"); base_url is the folder
    // as a file URL ending in a slash, or empty when the path has no folder.
    const auto dot = name.rfind('.');
    return nlohmann::ordered_json{{"path", path},
                                  {"name", name},
                                  {"extension", name.substr(dot + 1)},
                                  {"content", content},
                                  {"base_url", folder.empty() ? "" : "file://" + folder + "/"}}
        .dump();
}

TEST(DocumentCommands, NamesAndArgumentsAreCheckedBeforeAnythingRuns) {
    FakeDialogs dialogs;
    // An answer is set so that a dialog reached by mistake would act; the closing check shows the
    // save dialog never opened.
    dialogs.answer = "/never/used.md";
    const auto handler = make_document_commands({"quirrel"}, dialogs);
    // Names must match exactly, with no difference in case and no trailing space, and unknown ones
    // are declined. Arguments are checked by key, type and case, path before content, so a bad
    // path with good content reports path; null arguments count as a missing path.
    const std::tuple<const char*, Json, const char*> rows[] = {
        {"Open_startup_file", Json::object(), "declined"},
        {"save_file ", Json::object(), "declined"},
        {"load_document", Json::object(), "declined"},
        {"save_file", Json::object(), "invalid: path"},
        {"save_file", nullptr, "invalid: path"},
        {"save_file", {{"path", 1}, {"content", "x"}}, "invalid: path"},
        {"save_file", {{"path", "/tmp/x.md"}}, "invalid: content"},
        {"save_file", {{"Path", "/tmp/x.md"}, {"content", "x"}}, "invalid: path"},
        {"save_file_dialog", {{"content", "x"}, {"extension", "md"}}, "invalid: suggestedName"},
        {"save_file_dialog", {{"suggestedName", "a"}, {"content", "x"}}, "invalid: extension"},
        {"save_file_dialog",
         {{"suggestedName", "a"}, {"extension", "md"}, {"content", nullptr}},
         "invalid: content"},
    };
    for (const auto& [name, arguments, expected] : rows) {
        SCOPED_TRACE(std::string(name) + " " + arguments.dump());
        EXPECT_EQ(wire(handler(name, arguments)), expected);
    }
    EXPECT_FALSE(dialogs.saved.has_value());
}

TEST(DocumentCommands, DefaultSaveExtension) {
    // Aliases map onto html, txt or md, matching is case-sensitive, and any other or empty value
    // falls back to md.
    const std::pair<const char*, const char*> rows[] = {
        {"html", "html"},   {"htm", "html"}, {"txt", "txt"}, {"text", "txt"}, {"md", "md"},
        {"markdown", "md"}, {"", "md"},      {"HTML", "md"}, {"pdf", "md"},
    };
    for (const auto& [argument, added] : rows)
        EXPECT_EQ(default_save_extension(argument), added) << argument;
}

TEST(DocumentCommands, StartupFileIsTheFirstArgumentNamingAFile) {
    TemporaryFolder folder;
    const std::string base = folder.path().string();
    const std::string notes = folder.write("notes.md", "# Notes");
    const std::string pdf = folder.write("notes.pdf", "%PDF");
    fs::create_directory(folder.path() / "docs.md");
    fs::create_symlink(notes, folder.path() / "link.md");
    const std::string link = base + "/link.md";
    const std::string notes_payload = payload(notes, "notes.md", "# Notes", base);

    // The program name, a flag, a folder and a missing path are all passed over. A PDF that comes
    // first is chosen and refused rather than skipped. A symbolic link keeps its own path and
    // name, and a folder alone gives null.
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"quirrel"}, "null"},
        {{}, "null"},
        {{"quirrel", "--flag", notes}, notes_payload},
        {{"quirrel", base + "/docs.md", base + "/missing.md", notes}, notes_payload},
        {{"quirrel", pdf, notes}, std::string("failed: ") + unsupported},
        {{"quirrel", link}, payload(link, "link.md", "# Notes", base)},
        {{"quirrel", base + "/docs.md"}, "null"},
    };
    for (const auto& [command_line, expected] : rows) {
        SCOPED_TRACE(::testing::PrintToString(command_line));
        FakeDialogs dialogs;
        const auto handler = make_document_commands(command_line, dialogs);
        EXPECT_EQ(wire(handler("open_startup_file", Json::object())), expected);
        // Asking twice gives the same answer, so the first call does not use up the startup file.
        EXPECT_EQ(wire(handler("open_startup_file", Json::object())), expected) << "second call";
    }
}

TEST(DocumentCommands, StartupFileRelativeToTheCurrentFolder) {
    TemporaryFolder folder;
    folder.write("notes.md", "text");
    FakeDialogs dialogs;
    const auto handler = make_document_commands({"quirrel", "notes.md"}, dialogs);
    const auto previous = fs::current_path();
    // The relative path is resolved against the current folder at call time, not when the handler
    // was made. The folder is set back before checking so later tests run where they started. The
    // answer keeps the relative path, so base_url is empty.
    fs::current_path(folder.path());
    const std::string answer = wire(handler("open_startup_file", Json::object()));
    fs::current_path(previous);
    EXPECT_EQ(answer, payload("notes.md", "notes.md", "text", ""));
}

TEST(DocumentCommands, OpenDialog) {
    TemporaryFolder folder;
    const std::string notes = folder.write("notes.md", "text");
    FakeDialogs dialogs;
    const auto handler = make_document_commands({"quirrel"}, dialogs);

    dialogs.answer = notes;
    EXPECT_EQ(wire(handler("open_file_dialog", nullptr)),
              payload(notes, "notes.md", "text", folder.path().string()));
    ASSERT_TRUE(dialogs.opened.has_value());
    ASSERT_EQ(dialogs.opened->filters.size(), 1u);
    EXPECT_EQ(dialogs.opened->filters[0].label, "Documents");
    EXPECT_EQ(pattern_text(dialogs.opened->filters[0]),
              "*.html;*.htm;*.md;*.markdown;*.txt;*.text");
    EXPECT_EQ(dialogs.opened->default_extension, "html");

    // A file of another type returned by the dialog is refused by the loader; a cancelled dialog
    // answers null.
    dialogs.answer = folder.write("typed.pdf", "%PDF");
    EXPECT_EQ(wire(handler("open_file_dialog", nullptr)), std::string("failed: ") + unsupported);
    dialogs.answer.reset();
    EXPECT_EQ(wire(handler("open_file_dialog", nullptr)), "null");
}

TEST(DocumentCommands, SaveFileWritesAndAnswersNull) {
    TemporaryFolder folder;
    FakeDialogs dialogs;
    const auto handler = make_document_commands({"quirrel"}, dialogs);
    const std::string path = (folder.path() / "any.bak").string();
    // Bytes are written as given, byte-order mark and CRLF included, whatever the extension; a
    // path under a regular file fails with the system's error text.
    EXPECT_EQ(wire(handler("save_file", {{"path", path}, {"content", "\xEF\xBB\xBFz\r\n"}})),
              "null");
    EXPECT_EQ(read_bytes(path), "\xEF\xBB\xBFz\r\n");
    EXPECT_EQ(wire(handler("save_file", {{"path", path + "/x.md"}, {"content", ""}})),
              "failed: Not a directory (os error 20)");
}

TEST(DocumentCommands, SaveDialogAddsTheExtensionForTheDocumentsType) {
    TemporaryFolder folder;
    const std::string base = folder.path().string();
    const std::pair<const char*, const char*> rows[] = {
        {"htm", "report.html"},    {"html", "report.html"}, {"text", "report.txt"},
        {"markdown", "report.md"}, {"MD", "report.md"},     {"", "report.md"},
    };
    for (const auto& [extension, written] : rows) {
        SCOPED_TRACE(extension);
        FakeDialogs dialogs;
        // The chosen path has no extension, so the one for the document type is added, and the
        // answer is the saved file loaded again.
        dialogs.answer = base + "/report";
        const auto handler = make_document_commands({"quirrel"}, dialogs);
        const Json arguments = {
            {"suggestedName", "Draft"}, {"extension", extension}, {"content", "body"}};
        EXPECT_EQ(wire(handler("save_file_dialog", arguments)),
                  payload(base + "/" + written, written, "body", base));
        EXPECT_EQ(read_bytes(folder.path() / written), "body");
    }
}

TEST(DocumentCommands, SaveDialogSettingsCancelAndOtherTypes) {
    TemporaryFolder folder;
    FakeDialogs dialogs;
    const auto handler = make_document_commands({"quirrel"}, dialogs);
    const Json arguments = {{"suggestedName", ""}, {"extension", "html"}, {"content", "x"}};

    // With no answer the dialog counts as cancelled: the result is null and nothing is written.
    // The settings carry the suggested name unchanged, md as default extension even for html, and
    // the filters in this order.
    EXPECT_EQ(wire(handler("save_file_dialog", arguments)), "null");
    ASSERT_TRUE(dialogs.saved.has_value());
    EXPECT_EQ(dialogs.saved->suggested_name, "");
    EXPECT_EQ(dialogs.saved->default_extension, "md");
    std::vector<std::pair<std::string, std::string>> filters;
    for (const auto& filter : dialogs.saved->filters)
        filters.emplace_back(filter.label, pattern_text(filter));
    EXPECT_EQ(filters,
              (std::vector<std::pair<std::string, std::string>>{{"Markdown", "*.md;*.markdown"},
                                                                {"Text", "*.txt;*.text"},
                                                                {"HTML", "*.html;*.htm"}}));
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // Any extension is kept; an unsupported one is written, then refused by the loader.
    dialogs.answer = (folder.path() / "notes.bak").string();
    EXPECT_EQ(wire(handler("save_file_dialog", arguments)), std::string("failed: ") + unsupported);
    EXPECT_EQ(read_bytes(folder.path() / "notes.bak"), "x");

    // A folder that does not exist is not created; the write fails with the system's error text.
    dialogs.answer = (folder.path() / "missing" / "a.md").string();
    EXPECT_EQ(wire(handler("save_file_dialog", arguments)),
              "failed: No such file or directory (os error 2)");
}

} // namespace
} // namespace quirrel
