#pragma once

// Serving local files to the web view on the local-file scheme.

#include "core/serving/access_scope.h"
#include "core/serving/scheme_response.h"

#include <optional>
#include <string_view>

namespace quirrel {

// host: "localhost" or a folder host (folder_host.h); raw_path: the request's path as the web
// view hands it, still percent-encoded; range: the request's Range header, if any.
//
// 200 with the file's bytes, or 206 with the asked part; 416 for a range that the file cannot
// satisfy; 403 with an empty body for an invalid host or path, a file outside the scope (or
// outside the folder of a folder host), or a file that cannot be read; 404 when the file does
// not exist inside the scope. No Access-Control-Allow-* header is ever sent.
SchemeResponse serve_local_file(const AccessScope& scope, std::string_view host,
                                std::string_view raw_path, std::optional<std::string_view> range);

} // namespace quirrel
