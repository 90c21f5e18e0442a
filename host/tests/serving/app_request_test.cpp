/*
 * Tests serving the built app. resolve_app_key decodes a request path and looks it up through a
 * has-key callback, trying the path, then the path plus '.html', then its index page, and finally
 * '/index.html'. serve_app_request answers from PageAssets::built_in(), and its bodies are
 * compared with the build output files under QUIRREL_TEST_DIST_DIR.
 */
#include "core/serving/app_request.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// Keys begin with '/' and are appended to the folder text to form the file path. A file that
// cannot be read gives an empty string.
std::string dist_file(std::string_view key) {
    std::ifstream in(std::string(QUIRREL_TEST_DIST_DIR) + std::string(key), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Takes the first header whose name matches exactly, case included. '(none)' marks absence so that
// it can be compared as text.
std::string header(const quirrel::SchemeResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name)
            return value;
    }
    return "(none)";
}

// The first script of the page build, for requests of a real asset.
std::string first_key_ending_with(std::string_view extension) {
    // Gives an empty string when no key matches, which the caller asserts against.
    for (const quirrel::PageAsset& asset : quirrel::PageAssets::built_in().entries()) {
        if (asset.key.ends_with(extension))
            return std::string(asset.key);
    }
    return {};
}

// A trailing slash is dropped, so '/index.html/' finds /index.html. Percent escapes are decoded
// before lookup, so '%61' and '%2E' reach the real script. A name that is not in the table, such
// as '/assets/x.js', falls back to the entry page, and '/%2Fabout' does not reach /about.html.
TEST(ResolveAppKey, TriesThePathThenHtmlThenIndexThenTheEntryPage) {
    const std::set<std::string, std::less<>> keys = {"/index.html", "/about.html",
                                                     "/docs/index.html", "/assets/app-1a2B_c-d.js",
                                                     "/assets/a b.css"};
    auto has_key = [&](std::string_view key) { return keys.contains(key); };
    struct Row {
        const char* raw_path;
        const char* key;
    };
    const Row rows[] = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index", "/index.html"},
        {"/index.html/", "/index.html"},
        {"/about", "/about.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/assets/app-1a2B_c-d.js", "/assets/app-1a2B_c-d.js"},
        {"/%61ssets/app-1a2B_c-d%2Ejs", "/assets/app-1a2B_c-d.js"},
        {"/assets/a%20b.css", "/assets/a b.css"},
        {"/assets/x.js", "/index.html"},
        {"/assets/../index.html", "/index.html"},
        {"/%2Fabout", "/index.html"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(quirrel::resolve_app_key(row.raw_path, has_key), row.key) << row.raw_path;
}

// A malformed escape gives no key at all, and so does a miss when the table has no '/index.html'.
TEST(ResolveAppKey, NothingForBadEncodingOrATableWithoutEntryPage) {
    auto only_script = [](std::string_view key) { return key == "/main.js"; };
    EXPECT_EQ(quirrel::resolve_app_key("/%zz", only_script), std::nullopt);
    EXPECT_EQ(quirrel::resolve_app_key("/main.js%", only_script), std::nullopt);
    EXPECT_EQ(quirrel::resolve_app_key("/missing", only_script), std::nullopt);
    EXPECT_EQ(quirrel::resolve_app_key("/main.js", only_script), "/main.js");
}

TEST(ServeAppRequest, AnswersWithTheDecompressedEntryAndItsType) {
    const std::string script = first_key_ending_with(".js");
    const std::string style = first_key_ending_with(".css");
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(style.empty());
    std::string encoded_script = script;
    // Replaces the last dot with '%2E' to check that escapes are decoded for a real asset too.
    encoded_script.replace(encoded_script.rfind('.'), 1, "%2E");
    struct Row {
        std::string raw_path;
        std::string key;
        std::string type;
    };
    const Row rows[] = {
        {"/", "/index.html", "text/html"},
        {"", "/index.html", "text/html"},
        {"/index", "/index.html", "text/html"},
        {"/index.html", "/index.html", "text/html"},
        {"/some/route/", "/index.html", "text/html"},
        {script, script, "text/javascript"},
        {encoded_script, script, "text/javascript"},
        {style, style, "text/css"},
    };
    // The content type is checked both as a field and as the Content-Type header.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raw_path);
        quirrel::SchemeResponse response = quirrel::serve_app_request(row.raw_path);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.content_type, row.type);
        EXPECT_EQ(header(response, "Content-Type"), row.type);
        EXPECT_EQ(response.body, dist_file(row.key));
    }
}

// An unknown script still answers 200 with the entry page instead of 404, and the answer for the
// root carries no Content-Security-Policy header.
TEST(ServeAppRequest, AnUnknownScriptGetsTheEntryPageAndNoPolicyIsAdded) {
    quirrel::SchemeResponse response = quirrel::serve_app_request("/assets/x.js");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, dist_file("/index.html"));
    EXPECT_EQ(header(quirrel::serve_app_request("/"), "Content-Security-Policy"), "(none)");
}

TEST(ServeAppRequest, BadEncodingIsNotFound) {
    // An undecodable path is the only case here that yields 404.
    EXPECT_EQ(quirrel::serve_app_request("/%G0").status, 404);
}

} // namespace
