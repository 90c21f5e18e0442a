#pragma once

// The window shell: one main window with a web view that shows the page, the application's
// own origin, the local-file scheme and the command bridge. The toolkit behind it is chosen
// at build time; today it is GTK 3 with WebKitGTK (gtk/).

#include "assets/page_assets.h"
#include "core/app_config.h"
#include "core/command.h"
#include "core/result.h"
#include "core/serving/access_scope.h"

namespace quirrel::shell {

// The current user's known folders, as the system names them. Safe on any thread.
KnownFolders known_folders();

// Opens the main window of `config` and runs the event loop until that window has closed.
// Fails, without showing anything, when the toolkit cannot start (no display).
Result<Done> run(const AppConfig& config, const PageAssets& assets, CommandHandler handler);

} // namespace quirrel::shell
