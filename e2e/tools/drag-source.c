/* A window that offers one file as a drag (text/uri-list), as a file manager does, so a test
 * can drop it on the program with a real XDND drag driven by xdotool.
 *
 *   drag-source FILE X Y
 *
 * Shows a 160 x 120 window titled "quirrel-drag-source" at X, Y; dragging from anywhere in it
 * carries the file: URI of FILE. Prints "drag-end" when a drag ends.
 * pkg-config: gtk+-3.0 */
#include <gtk/gtk.h>
#include <stdlib.h>

static gchar* file_uri = NULL;

static void on_drag_data_get(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data,
                             guint info, guint time, gpointer user_data) {
    (void)widget, (void)context, (void)info, (void)time, (void)user_data;
    gchar* uris[] = {file_uri, NULL};
    gtk_selection_data_set_uris(data, uris);
}

static void on_drag_end(GtkWidget* widget, GdkDragContext* context, gpointer user_data) {
    (void)widget, (void)context, (void)user_data;
    g_print("drag-end\n");
}

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 4) {
        g_printerr("usage: drag-source FILE X Y\n");
        return 2;
    }
    g_autoptr(GFile) file = g_file_new_for_commandline_arg(argv[1]);
    file_uri = g_file_get_uri(file);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "quirrel-drag-source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
    gtk_window_move(GTK_WINDOW(window), atoi(argv[2]), atoi(argv[3]));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(area), gtk_label_new("drag me"));
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, NULL, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(area);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(on_drag_data_get), NULL);
    g_signal_connect(area, "drag-end", G_CALLBACK(on_drag_end), NULL);

    gtk_widget_show_all(window);
    gtk_main();
    g_free(file_uri);
    return 0;
}
