// The user's known folders from GLib (XDG user directories).

#include "shell/shell.h"

#include <glib.h>

namespace quirrel::shell {

KnownFolders known_folders() {
    const auto special = [](GUserDirectory directory) {
        const char* path = g_get_user_special_dir(directory);
        return std::string(path ? path : "");
    };
    return KnownFolders{
        .home = g_get_home_dir(),
        .desktop = special(G_USER_DIRECTORY_DESKTOP),
        .documents = special(G_USER_DIRECTORY_DOCUMENTS),
        .downloads = special(G_USER_DIRECTORY_DOWNLOAD),
    };
}

} // namespace quirrel::shell
