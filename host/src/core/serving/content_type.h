#pragma once

#include <string>
#include <string_view>

namespace quirrel {

// The media type to send for a file, from the extension of the requested path and the file's
// first bytes. The types that the web view must see exactly (documents, style sheets, scripts,
// JSON, SVG, WebAssembly, the common images and fonts) come from a fixed table by extension;
// anything else is guessed from the name and the bytes by the system's type database, and
// "application/octet-stream" when even that has no answer.
std::string content_type_for(std::string_view requested_path, std::string_view first_bytes);

} // namespace quirrel
