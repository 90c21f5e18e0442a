#pragma once

// WebKitGTK custom schemes: the application's own origin and the local-file scheme.

#include "assets/page_assets.h"
#include "core/serving/access_scope.h"
#include "core/serving/scheme_response.h"

#include <webkit2/webkit2.h>

namespace quirrel::gtk {

// The page's origin. Nothing else may use the command bridge.
inline constexpr const char* app_origin = "app://localhost";

// Serves `assets` at app://localhost/ and the local files inside `scope` at asset://<host>/.
// Both must outlive the context.
void register_page_schemes(WebKitWebContext* context, const PageAssets& assets,
                           const AccessScope& scope);

// Registers a scheme as one whose pages are secure contexts and which `fetch` may reach across
// origins. Never as "local": that breaks module scripts and images on it.
void declare_secure_scheme(WebKitWebContext* context, const char* scheme);

} // namespace quirrel::gtk
