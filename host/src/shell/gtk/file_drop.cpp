// GTK 3 drag-destination signals of the WebKitWebView, and the scheme that hands the page the
// dropped file's bytes.

#include "shell/gtk/file_drop.h"

#include "shell/gtk/resources.h"
#include "shell/gtk/schemes.h"

#include <libsoup/soup.h>
#include <map>
#include <string_view>

namespace quirrel::gtk {
namespace {

constexpr const char* dropped_file_scheme = "quirrel-drop";
// The key under which the Offers map hangs on the web context, so the scheme handler and page_drop
// share one map.
constexpr const char* offers_key = "quirrel-dropped-files";

// Files offered to the page, each under a random token, each to be fetched once.
struct Offers {
    // std::less<> lets find take a string_view directly.
    std::map<std::string, GObjectPtr<GFile>, std::less<>> files;
};

// Requires that a FileDrop was made for a view of this context, since its constructor attaches the
// Offers.
Offers& offers_of(WebKitWebView* view) {
    return *static_cast<Offers*>(
        g_object_get_data(G_OBJECT(webkit_web_view_get_context(view)), offers_key));
}

void serve_dropped_file(WebKitURISchemeRequest* request, gpointer data) {
    auto& offers = *static_cast<Offers*>(data);
    // The request path is "/<token>"; the leading slash is stripped before lookup, and a path
    // without one never matches.
    const std::string_view path = webkit_uri_scheme_request_get_path(request);
    const auto offered =
        path.starts_with('/') ? offers.files.find(path.substr(1)) : offers.files.end();
    if (offered == offers.files.end()) {
        g_autoptr(GError) missing =
            g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such dropped file");
        webkit_uri_scheme_request_finish_error(request, missing);
        return;
    }
    // The entry is taken out before the file is read, so each token serves one fetch. A second
    // request gets "no such dropped file".
    const GObjectPtr<GFile> file = std::move(offered->second);
    offers.files.erase(offered);

    g_autoptr(GError) error = nullptr;
    // A read failure is passed on to the page's request as the GError itself.
    g_autoptr(GFileInputStream) stream = g_file_read(file.get(), nullptr, &error);
    if (stream == nullptr) {
        webkit_uri_scheme_request_finish_error(request, error);
        return;
    }
    g_autoptr(GFileInfo) info =
        g_file_input_stream_query_info(stream, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr);
    // -1 when the size cannot be queried, which the response takes as unknown length.
    const gint64 size = info ? g_file_info_get_size(info) : -1;
    g_autofree char* name = g_file_get_basename(file.get());
    // The type is guessed from the file name alone, without looking at its bytes.
    g_autofree char* type = g_content_type_guess(name, nullptr, 0, nullptr);
    g_autofree char* mime = g_content_type_get_mime_type(type);
    const char* content_type = mime ? mime : "application/octet-stream";

    g_autoptr(WebKitURISchemeResponse) response =
        webkit_uri_scheme_response_new(G_INPUT_STREAM(stream), size);
    webkit_uri_scheme_response_set_content_type(response, content_type);
    // Content-Type is repeated among the headers because setting headers makes WebKitGTK drop the
    // separately set content type.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type);
    // The page fetches it from its own origin, across origins.
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", app_origin);
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
}

// Looks only at the targets the source advertises; no data is fetched here.
bool offers_uri_list(GdkDragContext* context) {
    const GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
    for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
        if (GDK_POINTER_TO_ATOM(target->data) == uri_list) {
            return true;
        }
    }
    return false;
}

// The first local file of a text/uri-list; other URIs (web links) are not files to open.
GFile* first_local_file(GtkSelectionData* data) {
    g_auto(GStrv) uris = gtk_selection_data_get_uris(data);
    for (char** uri = uris; uri && *uri; ++uri) {
        // Only "file:" URIs count; web links are skipped, and the first file URI wins.
        if (g_str_has_prefix(*uri, "file:")) {
            return g_file_new_for_uri(*uri);
        }
    }
    return nullptr;
}

// A copy is what a drop into a document viewer means; the source keeps its file.
GdkDragAction drop_action(GdkDragContext* context) {
    // A copy is chosen when the source allows it; otherwise the source's own suggestion is used.
    const GdkDragAction offered = gdk_drag_context_get_actions(context);
    return (offered & GDK_ACTION_COPY) ? GDK_ACTION_COPY
                                       : gdk_drag_context_get_suggested_action(context);
}

// Allocated for each asynchronous page call and freed in its callback. Its reference keeps the
// drag context alive until gdk_drag_status or gtk_drag_finish runs, and the token lets a drop's
// offer be removed.
struct DragAnswer {
    GObjectPtr<GdkDragContext> context;
    guint time;
    std::string token;
};

// False on an error, on a non-boolean answer, or on false; the error itself is discarded.
bool answered_true(WebKitWebView* view, GAsyncResult* result) {
    g_autoptr(JSCValue) value =
        webkit_web_view_call_async_javascript_function_finish(view, result, nullptr);
    return value != nullptr && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
}

void call_page(WebKitWebView* view, const char* body, GVariant* arguments, GAsyncReadyCallback done,
               DragAnswer* answer) {
    // Runs in the shell's world, where file_drop.js was injected; each entry of the arguments
    // dictionary becomes a named parameter such as x or url.
    webkit_web_view_call_async_javascript_function(view, body, -1, arguments, shell_world, nullptr,
                                                   nullptr, done, answer);
}

// The arguments of a call into file_drop.js: the point in the view's coordinates, which are
// the page's CSS pixels, and for a drop the file's URL and name.
GVariant* drag_arguments(int x, int y, const char* url = nullptr, const char* name = nullptr) {
    // Builds an a{sv} dictionary; the returned variant is floating and is consumed by the call.
    GVariantDict dict;
    g_variant_dict_init(&dict, nullptr);
    g_variant_dict_insert(&dict, "x", "d", static_cast<double>(x));
    g_variant_dict_insert(&dict, "y", "d", static_cast<double>(y));
    if (url != nullptr) {
        g_variant_dict_insert(&dict, "url", "s", url);
        g_variant_dict_insert(&dict, "name", "s", name);
    }
    return g_variant_dict_end(&dict);
}

} // namespace

// The Offers map is owned by the context, not by this object, so the scheme handler's data stays
// valid as long as the context does.
FileDrop::FileDrop(WebKitWebView* view) : m_view(add_ref(view)) {
    WebKitWebContext* context = webkit_web_view_get_context(view);
    auto* offers = new Offers;
    g_object_set_data_full(G_OBJECT(context), offers_key, offers,
                           [](gpointer owned) { delete static_cast<Offers*>(owned); });
    webkit_web_context_register_uri_scheme(context, dropped_file_scheme, serve_dropped_file, offers,
                                           nullptr);
    declare_secure_scheme(context, dropped_file_scheme);
    inject_shell_script(webkit_web_view_get_user_content_manager(view), "file_drop.js");

    // Connected before WebKit's own class handlers, which a handled drag never reaches.
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), this);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), this);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), this);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), this);
}

FileDrop::~FileDrop() {
    // Disconnects all four handlers and drops a pending idle leave, so neither can reach this
    // object after it is gone.
    g_signal_handlers_disconnect_by_data(m_view.get(), this);
    if (m_leave_source != 0) {
        g_source_remove(m_leave_source);
    }
}

// A leave still pending from an earlier drag is carried out now, so the page hears of it before
// the new drag begins.
void FileDrop::begin(GtkWidget* widget, GdkDragContext* context, guint time) {
    if (m_leave_source != 0) {
        g_source_remove(m_leave_source);
        end();
    }
    m_context = add_ref(context);
    m_file.reset();
    m_drop_waiting = false;
    // A drag without a URI list is NotFiles, and from then on WebKit handles it.
    if (!offers_uri_list(context)) {
        m_phase = Phase::NotFiles;
        return;
    }
    // Only the data tells file URIs from web links; until it comes the drag is held here.
    m_phase = Phase::AwaitingUris;
    // The answer arrives in on_data_received, which settles Files or NotFiles.
    gtk_drag_get_data(widget, context, gdk_atom_intern_static_string("text/uri-list"), time);
}

// The page is told of a leave only if it has already been shown a file drag.
void FileDrop::end() {
    if (m_phase == Phase::Files) {
        webkit_web_view_call_async_javascript_function(m_view.get(), "quirrelFileDrop.leave();", -1,
                                                       nullptr, shell_world, nullptr, nullptr,
                                                       nullptr, nullptr);
    }
    // The idle source has either just run or been removed by the caller, so its id is cleared.
    m_leave_source = 0;
    m_phase = Phase::Idle;
    m_context.reset();
    m_file.reset();
    m_drop_waiting = false;
}

gboolean FileDrop::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                             FileDrop* self) {
    // A drag that started in this program is the page's own: WebKit handles it.
    if (gtk_drag_get_source_widget(context) != nullptr) {
        // FALSE lets WebKit's own handler take the motion.
        return FALSE;
    }
    // A different drag context means a new drag.
    if (context != self->m_context.get()) {
        self->begin(widget, context, time);
    } else if (self->m_leave_source != 0) {
        // Back over the view before the leave was passed on: the drag goes on as it was.
        g_source_remove(self->m_leave_source);
        self->m_leave_source = 0;
    }
    // Kept so on_data_received can report the point once the URIs arrive.
    self->m_x = x;
    self->m_y = y;
    switch (self->m_phase) {
    case Phase::Files:
        self->page_over(context, x, y, time);
        return TRUE;
    case Phase::AwaitingUris:
        // While the URIs are unknown, the drag is claimed but no action is offered yet.
        gdk_drag_status(context, GdkDragAction{}, time);
        return TRUE;
    case Phase::Idle:
    case Phase::NotFiles:
        break;
    }
    // Idle and NotFiles drags go on to WebKit.
    return FALSE;
}

void FileDrop::on_data_received(GtkWidget* widget, GdkDragContext* context, gint, gint,
                                GtkSelectionData* data, guint, guint time, FileDrop* self) {
    // Data for another drag, or data this object did not ask for, goes on to WebKit.
    if (context != self->m_context.get() || self->m_phase != Phase::AwaitingUris) {
        return;
    }
    // Keeps WebKit from treating the requested data as a drop of its own.
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    self->m_file = GObjectPtr<GFile>(first_local_file(data));
    self->m_phase = self->m_file ? Phase::Files : Phase::NotFiles;
    // The drop came before the data: it is answered now with the stored point and time.
    if (self->m_drop_waiting) {
        const PendingDrop drop = self->m_drop;
        if (self->m_phase == Phase::Files) {
            self->page_drop(context, drop.x, drop.y, drop.time);
        } else {
            // No local file: the drop is refused and the state cleared.
            gtk_drag_finish(context, FALSE, FALSE, drop.time);
            self->end();
        }
        return;
    }
    if (self->m_phase == Phase::Files) {
        // The page is shown the drag at the last motion point.
        self->page_over(context, self->m_x, self->m_y, time);
    }
}

void FileDrop::on_leave(GtkWidget* widget, GdkDragContext* context, guint, FileDrop* self) {
    // Leaves of drags WebKit handles are left to WebKit.
    if (context != self->m_context.get() || self->m_phase == Phase::NotFiles) {
        return;
    }
    g_signal_stop_emission_by_name(widget, "drag-leave");
    // GTK sends drag-leave just before drag-drop too; the page hears of a leave only when no
    // drop follows.
    if (self->m_leave_source == 0) {
        // Deferred to idle, so an on_drop that follows can cancel the leave before end runs.
        self->m_leave_source = g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            [](gpointer data) {
                static_cast<FileDrop*>(data)->end();
                return G_SOURCE_REMOVE;
            },
            self, nullptr);
    }
}

gboolean FileDrop::on_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                           FileDrop* self) {
    // Only a drag claimed here, with its URIs awaited or with a file, is dropped here.
    if (context != self->m_context.get() || self->m_phase == Phase::NotFiles ||
        self->m_phase == Phase::Idle) {
        return FALSE;
    }
    // This drop follows GTK's drag-leave, so the pending end is cancelled and the drag state
    // survives.
    if (self->m_leave_source != 0) {
        g_source_remove(self->m_leave_source);
        self->m_leave_source = 0;
    }
    if (self->m_phase == Phase::AwaitingUris) {
        // The URIs are still to come: the point and time are stored, and on_data_received finishes
        // the drop.
        self->m_drop_waiting = true;
        self->m_drop = PendingDrop{x, y, time};
        return TRUE;
    }
    self->page_drop(context, x, y, time);
    return TRUE;
}

// The page's answer sets the drag status asynchronously, with this motion's time.
void FileDrop::page_over(GdkDragContext* context, int x, int y, guint time) {
    call_page(
        m_view.get(), "return quirrelFileDrop.over(x, y);", drag_arguments(x, y),
        [](GObject* view, GAsyncResult* result, gpointer data) {
            std::unique_ptr<DragAnswer> answer(static_cast<DragAnswer*>(data));
            const bool welcome = answered_true(WEBKIT_WEB_VIEW(view), result);
            gdk_drag_status(answer->context.get(),
                            welcome ? drop_action(answer->context.get()) : GdkDragAction{},
                            answer->time);
        },
        new DragAnswer{add_ref(context), time, {}});
}

void FileDrop::page_drop(GdkDragContext* context, int x, int y, guint time) {
    g_autofree char* token = g_uuid_string_random();
    g_autofree char* name = g_file_get_basename(m_file.get());
    // The name shown to the page is a display form only; the file is fetched through the URL.
    g_autofree char* shown_name = g_filename_display_name(name);
    const std::string url = std::string(dropped_file_scheme) + "://localhost/" + token;
    // m_file is moved into the map and is null afterwards.
    offers_of(m_view.get()).files.emplace(token, std::move(m_file));
    call_page(
        m_view.get(), "return quirrelFileDrop.drop(x, y, url, name);",
        drag_arguments(x, y, url.c_str(), shown_name),
        [](GObject* view, GAsyncResult* result, gpointer data) {
            std::unique_ptr<DragAnswer> answer(static_cast<DragAnswer*>(data));
            const bool dropped = answered_true(WEBKIT_WEB_VIEW(view), result);
            // An offer the page never fetched (no drop welcome, page gone) ends here.
            offers_of(WEBKIT_WEB_VIEW(view)).files.erase(answer->token);
            // The drop succeeds exactly when the page answered true; the source's data is not
            // deleted.
            gtk_drag_finish(answer->context.get(), dropped, FALSE, answer->time);
        },
        new DragAnswer{add_ref(context), time, token});
    // The state is reset without waiting for the page; the DragAnswer keeps the context alive
    // until the answer comes.
    m_phase = Phase::Idle;
    m_context.reset();
    m_drop_waiting = false;
}

} // namespace quirrel::gtk
