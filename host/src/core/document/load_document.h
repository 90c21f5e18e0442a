#pragma once

// Turns a file path into the record the page shows.

#include "core/document/document_payload.h"
#include "core/document/path_rules.h"
#include "core/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// The lower-cased extension of the path's file name; none when the name has no extension.
// An extension that is not valid UTF-8 counts as the empty one.
std::optional<std::string> document_extension(std::string_view path, PathFlavour flavour);

bool is_supported_extension(std::string_view lower_case_extension);

// Reads a supported document whole as strict UTF-8. Fails, in this order, with the
// unsupported-type text (before touching the file system), the system's error text, "out of
// memory", or "stream did not contain valid UTF-8".
Result<DocumentPayload> load_document(std::string_view path);

} // namespace quirrel
