#pragma once

// WebDriver sessions (WebKitWebDriver) on the main window's view, for end-to-end tests.

#include "core/app_config.h"
#include "shell/gtk/main_window.h"

#include <webkit2/webkit2.h>

namespace quirrel::gtk {

// On only when the environment holds QUIRREL_AUTOMATION=1; a normal launch takes no sessions.
Automation automation_from_environment();

// Lets a WebDriver session start and hands it `view`, which must have been made for
// automation and must outlive the context.
void allow_automation(WebKitWebContext* context, WebKitWebView* view, const AppConfig& config);

} // namespace quirrel::gtk
