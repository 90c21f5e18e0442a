/* A baseline of the start-up benchmark: a bare WebKitGTK window of the program's size that
 * loads one static page and nothing else: a small built-in page, or the HTML file given.
 *
 *   bare_window [PAGE.html]
 *
 * pkg-config: gtk+-3.0 webkit2gtk-4.1 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static const char *page =
    "<!doctype html><html><head><meta charset=utf-8><title>Bare</title>"
    "<style>body{font:14px sans-serif;background:#16191d;color:#e6e6e6;margin:0}"
    "header{padding:8px;border-bottom:1px solid #333}main{padding:24px}</style></head>"
    "<body><header>Open New MD Save</header><main><h1>Bare window</h1>"
    "<p>A static page, for comparison.</p></main></body></html>";

int main(int argc, char **argv) {
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare WebKitGTK");
    gtk_window_set_default_size(GTK_WINDOW(window), 1100, 760);
    GtkWidget *view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    if (argc > 1) {
        /* An http origin, so that the page may use its storage as it does in the program. */
        char *text = NULL;
        if (!g_file_get_contents(argv[1], &text, NULL, NULL)) {
            g_printerr("bare_window: cannot read %s\n", argv[1]);
            return 1;
        }
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), text, "http://localhost/");
        g_free(text);
    } else {
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page, "about:blank");
    }
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
