// WebKitUserContentManager script messages from the shell's script world, answered through
// the command handler.

#include "shell/gtk/command_bridge.h"

#include "shell/command_reply.h"
#include "shell/gtk/resources.h"
#include "shell/gtk/schemes.h"

#include <string_view>
#include <utility>

namespace quirrel::gtk {
namespace {

constexpr const char* handler_name = "quirrel";

} // namespace

CommandBridge::CommandBridge(WebKitWebView* view, CommandHandler handler)
    : m_view(add_ref(view)), m_content(add_ref(webkit_web_view_get_user_content_manager(view))),
      m_handler(std::move(handler)) {
    webkit_user_content_manager_register_script_message_handler_with_reply(
        m_content.get(), handler_name, shell_world);
    m_signal = g_signal_connect(m_content.get(), "script-message-with-reply-received::quirrel",
                                G_CALLBACK(on_message), this);
    inject_shell_script(m_content.get(), "bridge.js");
}

CommandBridge::~CommandBridge() {
    g_signal_handler_disconnect(m_content.get(), m_signal);
    webkit_user_content_manager_unregister_script_message_handler_in_world(
        m_content.get(), handler_name, shell_world);
}

// The message carries no origin, so the host checks what the view shows as well as the
// script's own check of its frame's origin.
bool CommandBridge::page_is_app() const {
    const char* uri = webkit_web_view_get_uri(m_view.get());
    if (uri == nullptr) {
        return false;
    }
    const std::string_view shown(uri);
    const std::string_view origin(app_origin);
    return shown.starts_with(origin) && shown.size() > origin.size() && shown[origin.size()] == '/';
}

gboolean CommandBridge::on_message(WebKitUserContentManager*, JSCValue* message,
                                   WebKitScriptMessageReply* reply, CommandBridge* self) {
    if (!self->page_is_app()) {
        webkit_script_message_reply_return_error_message(
            reply, "commands are only taken from the application's own page");
        return TRUE;
    }
    if (!jsc_value_is_string(message)) {
        webkit_script_message_reply_return_error_message(reply, "invalid command request");
        return TRUE;
    }
    g_autofree char* request = jsc_value_to_string(message);
    self->m_pending.push_back(Pending{
        .request = request,
        .reply = decltype(Pending::reply)(webkit_script_message_reply_ref(reply)),
        .context = add_ref(jsc_value_get_context(message)),
    });
    self->run_pending();
    return TRUE;
}

void CommandBridge::run_pending() {
    // A command that shows a dialog runs a nested main loop, in which further messages arrive;
    // they wait here until the running command has answered.
    if (m_running) {
        return;
    }
    m_running = true;
    while (!m_pending.empty()) {
        Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        const CommandReply answer = run_command_request(m_handler, next.request);
        if (answer.kind == CommandReply::Kind::Resolve) {
            g_autoptr(JSCValue) value =
                jsc_value_new_string(next.context.get(), answer.text.c_str());
            webkit_script_message_reply_return_value(next.reply.get(), value);
        } else {
            webkit_script_message_reply_return_error_message(next.reply.get(), answer.text.c_str());
        }
    }
    m_running = false;
}

} // namespace quirrel::gtk
