/*
 * Finds the asset-table key that answers a request path and serves that entry. resolve_app_key
 * decodes the path and tries a fixed list of candidate keys against a caller-supplied lookup, so
 * it can be used without a real table. serve_app_request passes the built-in table's lookup,
 * decompresses the chosen entry and picks the type from the path as asked.
 */
#include "core/serving/app_request.h"

#include "core/serving/content_type.h"
#include "core/serving/percent_decode.h"

#include <array>

namespace quirrel {

std::optional<std::string> resolve_app_key(std::string_view raw_path,
                                           const std::function<bool(std::string_view)>& has_key) {
    // Only one trailing "/" is dropped, so "/docs/" tries "/docs", "/docs.html" and
    // "/docs/index.html"; a bare "/" becomes empty and maps to the entry page.
    if (raw_path.ends_with('/'))
        raw_path.remove_suffix(1);
    std::optional<std::string> decoded = percent_decode(raw_path);
    if (!decoded)
        return std::nullopt;
    std::string path = *decoded;
    // Exactly one leading "/" is stripped so that each candidate below starts with a single "/":
    // "/guide" gives "/guide", "/guide.html", "/guide/index.html", then "/index.html".
    if (path.empty())
        path = "index.html";
    else if (path.starts_with('/'))
        path.erase(0, 1);

    std::array<std::string, 4> candidates = {"/" + path, "/" + path + ".html",
                                             "/" + path + "/index.html", "/index.html"};
    for (std::string& key : candidates) {
        if (has_key(key))
            return std::move(key);
    }
    return std::nullopt;
}

namespace {

SchemeResponse empty_response(int status) {
    return {status, "text/plain", {{"Content-Type", "text/plain"}}, {}};
}

} // namespace

SchemeResponse serve_app_request(std::string_view raw_path, const PageAssets& assets) {
    std::optional<std::string> key = resolve_app_key(
        raw_path, [&](std::string_view candidate) { return assets.find(candidate) != nullptr; });
    if (!key)
        return empty_response(404);
    // The key came from a successful lookup, so find cannot return null here; a failed
    // decompression is a 500.
    Result<std::string> bytes = decompress_page_asset(assets.find(*key)->data);
    if (!bytes)
        return empty_response(500);

    // The type follows the path that was asked for, so "/" and "/index" are sniffed as HTML.
    std::string requested = percent_decode(raw_path).value_or(std::string());
    // Only the first 512 bytes go to the type guess; the table by extension usually decides before
    // them.
    std::string type = content_type_for(requested, std::string_view(bytes.value()).substr(0, 512));
    return {200, type, {{"Content-Type", type}}, std::move(bytes).value()};
}

} // namespace quirrel
