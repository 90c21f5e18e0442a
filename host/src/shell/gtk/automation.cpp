// WebKitAutomationSession set-up for WebKitWebDriver.

#include "shell/gtk/automation.h"

#include <cstdio>
#include <string_view>

namespace quirrel::gtk {
namespace {

// Passed as signal user data; both pointers must stay valid for as long as the context can start a
// session.
struct Session {
    WebKitWebView* view;
    const AppConfig* config;
};

// Every request for a new view gets the one main window view, so each session drives that view.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, Session* session) {
    return session->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* automation,
                           Session* session) {
    g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
    webkit_application_info_set_name(info, session->config->product_name.c_str());
    unsigned major = 0;
    unsigned minor = 0;
    unsigned micro = 0;
    // Fields sscanf cannot read stay 0: "2.1" is reported as 2.1.0, and text that does not start
    // with a number as 0.0.0.
    std::sscanf(session->config->version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    webkit_application_info_set_version(info, static_cast<guint64>(major),
                                        static_cast<guint64>(minor), static_cast<guint64>(micro));
    webkit_automation_session_set_application_info(automation, info);
    g_signal_connect(automation, "create-web-view", G_CALLBACK(on_create_web_view), session);
}

} // namespace

Automation automation_from_environment() {
    const char* value = g_getenv("QUIRREL_AUTOMATION");
    // Only the exact text "1" turns automation on; "true" or "01" leave it off.
    return value != nullptr && std::string_view(value) == "1" ? Automation::On : Automation::Off;
}

void allow_automation(WebKitWebContext* context, WebKitWebView* view, const AppConfig& config) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    // The Session is allocated here and deleted by the destroy notify when the handler is
    // disconnected or the context is finalised.
    g_signal_connect_data(
        context, "automation-started", G_CALLBACK(on_automation_started),
        new Session{view, &config},
        [](gpointer session, GClosure*) { delete static_cast<Session*>(session); },
        GConnectFlags{});
}

} // namespace quirrel::gtk
