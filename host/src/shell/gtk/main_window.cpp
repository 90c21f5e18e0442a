// GtkWindow and WebKitWebView of the main window, and how closing it ends the event loop.

#include "shell/gtk/main_window.h"

#include "shell/gtk/window_icon.h"

namespace quirrel::gtk {

MainWindow::MainWindow(const WindowSettings& settings, WebKitWebContext* context,
                       Automation automation)
    : m_window(add_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      m_view(GObjectPtr<WebKitWebView>(WEBKIT_WEB_VIEW(g_object_ref_sink(
          g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation",
                       automation == Automation::On, nullptr))))) {
    GtkWindow* window = GTK_WINDOW(m_window.get());
    gtk_window_set_title(window, settings.title.c_str());
    gtk_window_set_role(window, settings.label.c_str());
    gtk_window_set_default_size(window, settings.inner_size.width, settings.inner_size.height);
    GdkGeometry limits{};
    limits.min_width = settings.min_inner_size.width;
    limits.min_height = settings.min_inner_size.height;
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    if (GList* icons = load_window_icons()) {
        gtk_window_set_icon_list(window, icons);
        g_list_free_full(icons, g_object_unref);
    }
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(m_view.get()));

    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(m_view.get(), "close", G_CALLBACK(on_view_close), this);
    g_signal_connect(m_view.get(), "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(m_view.get(), "web-process-terminated", G_CALLBACK(on_process_ended), this);
}

MainWindow::~MainWindow() {
    g_signal_handlers_disconnect_by_data(m_view.get(), this);
    g_signal_handlers_disconnect_by_data(m_window.get(), this);
    if (!m_destroyed) {
        gtk_widget_destroy(m_window.get());
    }
}

void MainWindow::open(const std::string& uri) {
    webkit_web_view_load_uri(m_view.get(), uri.c_str());
    gtk_widget_show_all(m_window.get());
    gtk_window_present(GTK_WINDOW(m_window.get()));
    gtk_widget_grab_focus(GTK_WIDGET(m_view.get()));
}

// The page is asked first, so that its leave guard can keep a changed document; the window
// closes when the view agrees (the "close" signal).
gboolean MainWindow::on_delete(GtkWidget*, GdkEvent*, MainWindow* self) {
    webkit_web_view_try_close(self->m_view.get());
    return TRUE;
}

void MainWindow::on_view_close(WebKitWebView*, MainWindow* self) {
    gtk_widget_destroy(self->m_window.get());
}

void MainWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, MainWindow* self) {
    if (event == WEBKIT_LOAD_FINISHED) {
        self->m_loaded = true;
    }
}

// A page process that dies after the page has loaded leaves an empty window: the page is
// loaded again (its open documents are lost with the process either way). One that dies
// before would die again; the program stops instead of showing an empty window.
void MainWindow::on_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                  MainWindow* self) {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
        return;
    }
    if (self->m_loaded) {
        self->m_loaded = false;
        webkit_web_view_reload(view);
        return;
    }
    self->m_failure = "the web view's page process ended before the page could load";
    gtk_widget_destroy(self->m_window.get());
}

void MainWindow::on_destroy(GtkWidget*, MainWindow* self) {
    self->m_destroyed = true;
    gtk_main_quit();
}

} // namespace quirrel::gtk
