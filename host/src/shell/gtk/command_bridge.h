#pragma once

// The page-to-host command bridge on a WebKitGTK script message handler with reply.

#include "core/command.h"
#include "shell/gtk/gobject_ptr.h"

#include <deque>
#include <memory>
#include <string>
#include <webkit2/webkit2.h>

namespace quirrel::gtk {

// The handler is registered only in the shell's own script world, whose top-frame script
// relays for the page (bridge.js). Commands run on the main thread one at a time: a request
// that arrives while a command waits in a dialog runs after it.
class CommandBridge {
public:
    CommandBridge(WebKitWebView* view, CommandHandler handler);
    ~CommandBridge();
    CommandBridge(const CommandBridge&) = delete;
    CommandBridge& operator=(const CommandBridge&) = delete;

private:
    struct ReplyUnref {
        void operator()(WebKitScriptMessageReply* reply) const {
            webkit_script_message_reply_unref(reply);
        }
    };
    struct Pending {
        std::string request;
        std::unique_ptr<WebKitScriptMessageReply, ReplyUnref> reply;
        GObjectPtr<JSCContext> context;
    };

    static gboolean on_message(WebKitUserContentManager* content, JSCValue* message,
                               WebKitScriptMessageReply* reply, CommandBridge* self);
    bool page_is_app() const;
    void run_pending();

    GObjectPtr<WebKitWebView> m_view;
    GObjectPtr<WebKitUserContentManager> m_content;
    CommandHandler m_handler;
    std::deque<Pending> m_pending;
    bool m_running = false;
    gulong m_signal = 0;
};

} // namespace quirrel::gtk
