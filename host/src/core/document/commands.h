#pragma once

// The four commands the page sends about files: the start-up document, the open dialog,
// saving in place and saving through the save dialog.

#include "core/command.h"
#include "core/document/file_dialogs.h"

#include <string>
#include <string_view>
#include <vector>

namespace quirrel {

// `arguments` is the program's command line, the program itself first. The dialogs must
// outlive the handler.
CommandHandler make_document_commands(std::vector<std::string> arguments, FileDialogs& dialogs);

// The extension the save dialog's command gives a chosen name that has none: "html" for
// "html" and "htm", "txt" for "txt" and "text", "md" for anything else (letter case counts).
std::string_view default_save_extension(std::string_view extension);

} // namespace quirrel
