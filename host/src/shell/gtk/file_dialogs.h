#pragma once

// The open and save dialogs on GtkFileChooserNative.

#include "core/document/file_dialogs.h"

namespace quirrel {

// Runs each dialog modally on the calling thread, which must be GTK's main thread.
class GtkFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> choose_file_to_open(const OpenDialogSettings& settings) override;
    std::optional<std::string> choose_file_to_save(const SaveDialogSettings& settings) override;
};

} // namespace quirrel
