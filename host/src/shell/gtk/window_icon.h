#pragma once

// The window's icon list, from the built-in .ico file.

#include <gtk/gtk.h>

namespace quirrel::gtk {

// Every image of the built-in icon file, in the file's order, for gtk_window_set_icon_list; a
// GList of GdkPixbuf that the caller frees with g_list_free_full(list, g_object_unref).
GList* load_window_icons();

} // namespace quirrel::gtk
