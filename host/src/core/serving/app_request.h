#pragma once

// Serving the page at the application's own origin from the built-in asset table.

#include "assets/page_assets.h"
#include "core/serving/scheme_response.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// The table key that answers a request path as the web view hands it (still percent-encoded):
// the path, the path with ".html", the path with "/index.html", and last the entry page.
// Nothing when the path cannot be decoded or the table has no entry page.
std::optional<std::string> resolve_app_key(std::string_view raw_path,
                                           const std::function<bool(std::string_view)>& has_key);

// 200 with the decompressed entry, or an empty 404 when nothing can answer.
SchemeResponse serve_app_request(std::string_view raw_path,
                                 const PageAssets& assets = PageAssets::built_in());

} // namespace quirrel
