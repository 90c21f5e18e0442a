/*
 * Checks a path's extension against the supported list, reads the file whole, and fills the
 * payload the page shows, including the base URL for the document's relative links. The extension
 * test runs first, so an unsupported file is never opened.
 */
#include "core/document/load_document.h"

#include "core/document/file_io.h"
#include "core/document/file_url.h"
#include "core/document/utf8.h"

namespace quirrel {

std::optional<std::string> document_extension(std::string_view path, PathFlavour flavour) {
    const auto name = file_name(path, flavour);
    if (!name)
        return std::nullopt;
    const auto extension = extension_of(*name);
    if (!extension)
        return std::nullopt;
    if (!is_valid_utf8(*extension))
        return std::string();
    return to_lower_utf8(*extension);
}

bool is_supported_extension(std::string_view lower_case_extension) {
    for (std::string_view supported : SUPPORTED_EXTENSIONS) {
        if (lower_case_extension == supported)
            return true;
    }
    return false;
}

Result<DocumentPayload> load_document(std::string_view path) {
    constexpr PathFlavour flavour = native_path_flavour;
    const auto extension = document_extension(path, flavour);
    if (!extension || !is_supported_extension(*extension))
        return Error{"Only HTML, Markdown, and text files are supported."};

    auto content = read_whole_file(path);
    if (!content)
        return Error{content.error()};
    if (!is_valid_utf8(content.value()))
        return Error{"stream did not contain valid UTF-8"};

    // document_extension already found a file name for this same path and flavour, so this lookup
    // yields one.
    const std::string_view name = *file_name(path, flavour);
    DocumentPayload payload;
    payload.path = to_valid_utf8(path);
    payload.name = is_valid_utf8(name) ? std::string(name) : "Untitled";
    payload.extension = *extension;
    payload.content = std::move(content).value();
    // A bare name such as "notes.md" has the empty parent. That parent gives no URL, so base_url
    // becomes the empty string.
    payload.base_url = directory_url(parent_path(path, flavour), flavour).value_or("");
    return payload;
}

} // namespace quirrel
