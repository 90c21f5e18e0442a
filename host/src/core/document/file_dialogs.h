#pragma once

// The system's open and save dialogs, as the document commands need them. The settings are
// plain values so that the commands can be tested with a fake; the GTK backend lives in the
// shell.

#include <optional>
#include <string>
#include <vector>

namespace quirrel {

struct FileFilter {
    std::string label;
    std::vector<std::string> patterns; // "*.md", "*.markdown", in order
};

struct OpenDialogSettings {
    std::vector<FileFilter> filters; // the first is selected when the dialog opens
    std::string default_extension;   // the first extension of the first filter
};

struct SaveDialogSettings {
    std::vector<FileFilter> filters; // the first is selected when the dialog opens
    std::string default_extension;   // the first extension of the first filter
    std::string suggested_name;      // shown as the file name, also when empty
};

// The patterns of a filter as one text, joined by ";".
std::string pattern_text(const FileFilter& filter);

OpenDialogSettings open_dialog_settings();
SaveDialogSettings save_dialog_settings(std::string suggested_name);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The full path of the chosen file; none when the user cancels or no dialog can be shown.
    virtual std::optional<std::string> choose_file_to_open(const OpenDialogSettings& settings) = 0;
    virtual std::optional<std::string> choose_file_to_save(const SaveDialogSettings& settings) = 0;
};

} // namespace quirrel
