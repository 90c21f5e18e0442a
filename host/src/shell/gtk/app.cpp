// The shell's entry on GTK 3 and WebKitGTK: toolkit start, web context, main window, event loop.

#include "shell/gtk/automation.h"
#include "shell/gtk/command_bridge.h"
#include "shell/gtk/file_drop.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/main_window.h"
#include "shell/gtk/schemes.h"
#include "shell/shell.h"

#include <gtk/gtk.h>
#include <string>
#include <webkit2/webkit2.h>

namespace quirrel::shell {

using gtk::GObjectPtr;

namespace {

// Called only after gtk_init_check fails. An unset or empty variable counts as absent, and the
// message names DISPLAY when it is set, WAYLAND_DISPLAY otherwise.
std::string toolkit_start_error() {
    const char* display = g_getenv("DISPLAY");
    const char* wayland = g_getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return std::string("cannot open display ") + (display ? display : wayland);
}

// Page storage persists per user, in folders named after the application.
GObjectPtr<WebKitWebContext> make_web_context(const AppConfig& config) {
    // The user data and cache folders, each with config.identifier appended as a last folder name.
    g_autofree char* data =
        g_build_filename(g_get_user_data_dir(), config.identifier.c_str(), nullptr);
    g_autofree char* cache =
        g_build_filename(g_get_user_cache_dir(), config.identifier.c_str(), nullptr);
    g_autoptr(WebKitWebsiteDataManager) storage = webkit_website_data_manager_new(
        "base-data-directory", data, "base-cache-directory", cache, nullptr);
    // g_autoptr drops this function's own reference to the data manager when it returns.
    return GObjectPtr<WebKitWebContext>(webkit_web_context_new_with_website_data_manager(storage));
}

} // namespace

Result<Done> run(const AppConfig& config, const PageAssets& assets, CommandHandler handler) {
    g_set_prgname(config.identifier.c_str());
    g_set_application_name(config.product_name.c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        return Error{toolkit_start_error()};
    }
    const gtk::Automation automation = gtk::automation_from_environment();
    const GObjectPtr<WebKitWebContext> context = make_web_context(config);
    // The page schemes are registered on the context before any window loads the application's
    // page.
    gtk::register_page_schemes(context.get(), assets, config.access_scope);

    // The bridge and the drop handler attach to the window's view, so the window is made first.
    // Being declared later, they are destroyed before it when run returns.
    gtk::MainWindow window(config.window, context.get(), automation);
    gtk::CommandBridge bridge(window.view(), std::move(handler));
    gtk::FileDrop drop(window.view());
    // The WebDriver hooks are added only when the environment asks for them.
    if (automation == gtk::Automation::On) {
        gtk::allow_automation(context.get(), window.view(), config);
    }
    // The start URL is app_origin, a slash, then the configured page name.
    window.open(std::string(gtk::app_origin) + "/" + config.window.page);
    // Blocks until the main loop quits. Only then is the window asked whether it failed.
    gtk_main();
    if (window.failure()) {
        return Error{*window.failure()};
    }
    return Done{};
}

} // namespace quirrel::shell
