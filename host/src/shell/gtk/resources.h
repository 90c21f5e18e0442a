#pragma once

// The shell's own files, built into the executable: the scripts it injects and the window icon.

#include <glib.h>
#include <string>
#include <webkit2/webkit2.h>

namespace quirrel::gtk {

// The script world in which the shell's own scripts run, apart from the page's.
inline constexpr const char* shell_world = "quirrel-shell";

// The bytes of a built-in file ("bridge.js", "icon.ico"); transfer full.
GBytes* shell_resource(const char* name);

// Adds a built-in script to every page's top frame, in the shell's world, before the page's
// own scripts run.
void inject_shell_script(WebKitUserContentManager* content, const char* name);

} // namespace quirrel::gtk
