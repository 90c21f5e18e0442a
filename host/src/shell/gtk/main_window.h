#pragma once

// The main GtkWindow with its WebKitWebView.

#include "core/app_config.h"
#include "shell/gtk/gobject_ptr.h"

#include <gtk/gtk.h>
#include <optional>
#include <string>
#include <webkit2/webkit2.h>

namespace quirrel::gtk {

enum class Automation { Off, On };

class MainWindow {
public:
    // A view that WebDriver drives must be made as one (Automation::On).
    MainWindow(const WindowSettings& settings, WebKitWebContext* context, Automation automation);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    WebKitWebView* view() const { return m_view.get(); }

    // Loads the page, then shows and focuses the window. The event loop ends when it closes.
    void open(const std::string& uri);

    // Why the event loop ended without the window being closed: the page's process ended
    // before the page had ever loaded, so the window could never show anything.
    const std::optional<std::string>& failure() const { return m_failure; }

private:
    static gboolean on_delete(GtkWidget* window, GdkEvent* event, MainWindow* self);
    static void on_view_close(WebKitWebView* view, MainWindow* self);
    static void on_destroy(GtkWidget* window, MainWindow* self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, MainWindow* self);
    static void on_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                 MainWindow* self);

    GObjectPtr<GtkWidget> m_window;
    GObjectPtr<WebKitWebView> m_view;
    bool m_destroyed = false;
    bool m_loaded = false;
    std::optional<std::string> m_failure;
};

} // namespace quirrel::gtk
