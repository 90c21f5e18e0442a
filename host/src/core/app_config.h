#pragma once

// The program's configuration: built once at start, handed to the shell, never changed.

#include "core/serving/access_scope.h"

#include <string>

namespace quirrel {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The one main window. Every setting not listed here is the shell's default: resizable,
// decorated by the system, placed by the system (not centred), shown and focused.
struct WindowSettings {
    std::string label;
    std::string title;
    // The entry page, relative to the application's origin.
    std::string page;
    // Logical pixels of the window's inner area.
    WindowSize inner_size;
    WindowSize min_inner_size;
};

struct AppConfig {
    std::string product_name;
    std::string version;
    // A reverse-domain name; also names the folders of the web view's storage.
    std::string identifier;
    std::string description;
    WindowSettings window;
    AccessScope access_scope;
};

// The user's folders are resolved here, once, into the access scope.
AppConfig make_app_config(const KnownFolders& folders);

} // namespace quirrel
