// GResource lookups of the files that the build compiles into the executable.

#include "shell/gtk/resources.h"

// Generated as C, without C++ guards.
extern "C" {
#include "shell_resources.h"
}

#include <string>

namespace quirrel::gtk {

GBytes* shell_resource(const char* name) {
    const std::string path = std::string("/dev/quirrel/Browser/") + name;
    GBytes* bytes = g_resource_lookup_data(quirrel_shell_get_resource(), path.c_str(),
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    // The build lists every name the shell asks for; a miss is a broken build.
    g_assert(bytes != nullptr);
    return bytes;
}

void inject_shell_script(WebKitUserContentManager* content, const char* name) {
    g_autoptr(GBytes) bytes = shell_resource(name);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    const std::string source(data, size);
    g_autoptr(WebKitUserScript) script = webkit_user_script_new_for_world(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, shell_world, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
}

} // namespace quirrel::gtk
