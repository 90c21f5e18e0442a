/*
 * Picks a media type in two stages. The lower-cased extension of the path's last component is
 * looked up in a fixed table. When that has no row, GIO guesses from the name and the first bytes,
 * and the guess is turned into a MIME type. "application/octet-stream" is the answer when neither
 * stage gives one.
 */
#include "core/serving/content_type.h"

#include <algorithm>
#include <array>
#include <gio/gio.h>
#include <utility>

namespace quirrel {

namespace {

// Rows are matched by exact lower-case text with a linear search. The declared count must equal
// the number of rows: any extra default rows would hold empty text and match a path with an empty
// extension.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> types_by_extension = {{
    {"avif", "image/avif"},        {"bmp", "image/bmp"},         {"css", "text/css"},
    {"gif", "image/gif"},          {"htm", "text/html"},         {"html", "text/html"},
    {"ico", "image/x-icon"},       {"jpeg", "image/jpeg"},       {"jpg", "image/jpeg"},
    {"js", "text/javascript"},     {"json", "application/json"}, {"map", "application/json"},
    {"markdown", "text/markdown"}, {"md", "text/markdown"},      {"mjs", "text/javascript"},
    {"otf", "font/otf"},           {"pdf", "application/pdf"},   {"png", "image/png"},
    {"svg", "image/svg+xml"},      {"text", "text/plain"},       {"ttf", "font/ttf"},
    {"txt", "text/plain"},         {"wasm", "application/wasm"}, {"webp", "image/webp"},
    {"woff", "font/woff"},         {"woff2", "font/woff2"},      {"xhtml", "application/xhtml+xml"},
    {"xml", "application/xml"},
}};

std::string_view base_name(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string lower_extension(std::string_view path) {
    std::string_view name = base_name(path);
    std::size_t dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension: ".bashrc" has none. "archive.tar.gz"
    // gives "gz", and "a." gives an empty extension, which matches no row.
    if (dot == std::string_view::npos || dot == 0)
        return {};
    std::string extension(name.substr(dot + 1));
    // The folding is ASCII only; bytes of 0x80 and above stay as they are. "PHOTO.JPG" becomes
    // "jpg" and is served as image/jpeg.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return extension;
}

// Only the file's own name goes to the guess: a path that ends in "/" would read as a folder.
std::string guess_from_bytes(std::string_view requested_path, std::string_view first_bytes) {
    std::string name(base_name(requested_path));
    // An empty name is passed as null, so the guess then rests on the bytes alone.
    g_autofree char* content_type = g_content_type_guess(
        name.empty() ? nullptr : name.c_str(), reinterpret_cast<const guchar*>(first_bytes.data()),
        first_bytes.size(), nullptr);
    // The guess can be null; the g_autofree pointers free both strings on every return.
    g_autofree char* mime = content_type ? g_content_type_get_mime_type(content_type) : nullptr;
    return mime ? mime : "application/octet-stream";
}

} // namespace

std::string content_type_for(std::string_view requested_path, std::string_view first_bytes) {
    std::string extension = lower_extension(requested_path);
    auto known = std::find_if(types_by_extension.begin(), types_by_extension.end(),
                              [&](const auto& row) { return row.first == extension; });
    if (known != types_by_extension.end())
        return std::string(known->second);
    return guess_from_bytes(requested_path, first_bytes);
}

} // namespace quirrel
