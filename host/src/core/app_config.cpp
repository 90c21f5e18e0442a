/*
 * Builds the program's one fixed configuration: its names, version, identifier, main window and
 * the access scope resolved from the user's folders.
 */
#include "core/app_config.h"

namespace quirrel {

// The window opens at 1100 by 760 logical pixels and cannot shrink below 760 by 520.
AppConfig make_app_config(const KnownFolders& folders) {
    return AppConfig{
        .product_name = "Quirrel Browser",
        .version = "0.1.2",
        .identifier = "dev.quirrel.Browser",
        .description = "A lightweight local HTML and Markdown browser.",
        .window =
            WindowSettings{
                .label = "main",
                .title = "Quirrel Browser",
                .page = "index.html",
                .inner_size = {1100, 760},
                .min_inner_size = {760, 520},
            },
        .access_scope = AccessScope::from_known_folders(folders),
    };
}

} // namespace quirrel
