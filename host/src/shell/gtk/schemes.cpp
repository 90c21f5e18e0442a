// WebKitURISchemeRequest handlers for the app and asset schemes, converting the serving core's
// plain responses.

#include "shell/gtk/schemes.h"

#include "core/serving/app_request.h"
#include "core/serving/local_file.h"

#include <libsoup/soup.h>
#include <optional>
#include <string>

namespace quirrel::gtk {
namespace {

constexpr const char* app_scheme = "app";
constexpr const char* local_file_scheme = "asset";

// Parses the request URI with its escapes left as they are and keeps only the host. A URI that
// fails to parse or has no host gives an empty string, which serve_app answers with 404.
std::string request_host(WebKitURISchemeRequest* request) {
    g_autoptr(GUri) uri =
        g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
    const char* host = uri ? g_uri_get_host(uri) : nullptr;
    return host ? host : "";
}

// Only the status is set: body, content type and headers stay empty, so finish sends zero bytes.
SchemeResponse empty_response(int status) {
    SchemeResponse response;
    response.status = status;
    return response;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
    // The body moves to the heap so the GBytes, and the memory stream holding it, can outlive this
    // call; the free function deletes the string when the last reference goes.
    auto* body = new std::string(std::move(response.body));
    const gsize length = body->size();
    g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
        body->data(), length, [](gpointer owned) { delete static_cast<std::string*>(owned); },
        body);
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);

    g_autoptr(WebKitURISchemeResponse) answer =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    // An empty content type is left unset rather than sent as an empty value.
    if (!response.content_type.empty()) {
        webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
    }
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(answer, headers);
    webkit_uri_scheme_request_finish_with_response(request, answer);
}

void serve_app(WebKitURISchemeRequest* request, gpointer assets) {
    // The page lives at one origin only; other hosts on the scheme get nothing.
    if (request_host(request) != "localhost") {
        finish(request, empty_response(404));
        return;
    }
    finish(request, serve_app_request(webkit_uri_scheme_request_get_path(request),
                                      *static_cast<const PageAssets*>(assets)));
}

void serve_local(WebKitURISchemeRequest* request, gpointer scope) {
    // With no header list or no Range value, range stays empty and the core serves the whole file.
    std::optional<std::string_view> range;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        if (const char* value = soup_message_headers_get_one(headers, "Range")) {
            range = value;
        }
    }
    finish(request, serve_local_file(*static_cast<const AccessScope*>(scope), request_host(request),
                                     webkit_uri_scheme_request_get_path(request), range));
}

} // namespace

void declare_secure_scheme(WebKitWebContext* context, const char* scheme) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
}

void register_page_schemes(WebKitWebContext* context, const PageAssets& assets,
                           const AccessScope& scope) {
    // Both objects go in as user data with no destroy function, so the context neither copies nor
    // frees them; the const_cast only fits the gpointer parameter, and the handlers read them as
    // const.
    webkit_web_context_register_uri_scheme(context, app_scheme, serve_app,
                                           const_cast<PageAssets*>(&assets), nullptr);
    webkit_web_context_register_uri_scheme(context, local_file_scheme, serve_local,
                                           const_cast<AccessScope*>(&scope), nullptr);
    declare_secure_scheme(context, app_scheme);
    declare_secure_scheme(context, local_file_scheme);
}

} // namespace quirrel::gtk
