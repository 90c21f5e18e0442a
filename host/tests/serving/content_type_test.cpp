/*
 * Checks that content_type_for takes the MIME type from the path's extension, matched without
 * regard to case, and looks at the leading bytes only when the extension is not one it knows.
 */
#include "core/serving/content_type.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentType, FromExtensionThenFromTheFirstBytes) {
    // The length 16 is given explicitly because the literal holds NUL bytes, and the const char*
    // constructor would stop at the first of them.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const std::string html = "<!DOCTYPE html>\n<html><head><title>t</title></head></html>\n";
    struct Row {
        const char* path;
        std::string first_bytes;
        const char* type;
    };
    // "/notes.txt" carrying HTML bytes must stay text/plain, because a known extension beats the
    // bytes. "/dir.v2/file" shows that a dot in a folder name is not taken as an extension.
    const Row rows[] = {
        {"/index.html", "", "text/html"},
        {"/a/page.HTM", "", "text/html"},
        {"/assets/app.css", "", "text/css"},
        {"/assets/app.js", "", "text/javascript"},
        {"/assets/app.MJS", "", "text/javascript"},
        {"/notes.md", "# Title", "text/markdown"},
        {"/notes.txt", html, "text/plain"},
        {"/pic.svg", "<svg", "image/svg+xml"},
        {"/pic.png", png, "image/png"},
        {"/module.wasm", "", "application/wasm"},
        // Without a known extension the bytes decide.
        {"/index", html, "text/html"},
        {"/picture", png, "image/png"},
        {"/words", "plain words\n", "text/plain"},
        {"/blob", std::string("\x00\x01\x02\x03\xfe\xff", 6), "application/octet-stream"},
        {"/dir.v2/file", std::string("\x00\x01\x02\x03", 4), "application/octet-stream"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(quirrel::content_type_for(row.path, row.first_bytes), row.type) << row.path;
}

} // namespace
