#pragma once

// Files dropped on the web view, handed to the page as HTML drag events.

#include "shell/gtk/gobject_ptr.h"

#include <gtk/gtk.h>
#include <string>
#include <webkit2/webkit2.h>

namespace quirrel::gtk {

// WebKitGTK gives pages no File objects from a drop, so a drag of file URIs from another
// program is taken from the view's own drag handling: the page gets dragenter, dragover,
// dragleave and drop events from file_drop.js, and the drop carries the first file's name and
// bytes, fetched once from a private scheme. Every other drag (text or links inside the page,
// text from other programs) is left to WebKit.
class FileDrop {
public:
    // Registers the private scheme on the view's context: one FileDrop per context.
    explicit FileDrop(WebKitWebView* view);
    ~FileDrop();
    FileDrop(const FileDrop&) = delete;
    FileDrop& operator=(const FileDrop&) = delete;

private:
    enum class Phase { Idle, AwaitingUris, Files, NotFiles };
    struct PendingDrop {
        int x = 0;
        int y = 0;
        guint time = 0;
    };

    static gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                              guint time, FileDrop* self);
    static void on_leave(GtkWidget* widget, GdkDragContext* context, guint time, FileDrop* self);
    static gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            FileDrop* self);
    static void on_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                 GtkSelectionData* data, guint info, guint time, FileDrop* self);

    void begin(GtkWidget* widget, GdkDragContext* context, guint time);
    void end();
    void page_over(GdkDragContext* context, int x, int y, guint time);
    void page_drop(GdkDragContext* context, int x, int y, guint time);

    GObjectPtr<WebKitWebView> m_view;
    GObjectPtr<GdkDragContext> m_context;
    Phase m_phase = Phase::Idle;
    GObjectPtr<GFile> m_file;
    int m_x = 0;
    int m_y = 0;
    bool m_drop_waiting = false;
    PendingDrop m_drop;
    guint m_leave_source = 0;
};

} // namespace quirrel::gtk
