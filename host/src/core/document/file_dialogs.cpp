/*
 * Builds the open and save dialog settings as plain values from the supported extensions, each
 * filter pattern being "*." plus an extension.
 */
#include "core/document/file_dialogs.h"

#include "core/document/document_payload.h"

namespace quirrel {
namespace {

FileFilter make_filter(std::string label, std::initializer_list<const char*> extensions) {
    FileFilter filter{std::move(label), {}};
    for (const char* extension : extensions)
        filter.patterns.push_back(std::string("*.") + extension);
    return filter;
}

} // namespace

// Joins the patterns with ";" between them: {"*.md", "*.markdown"} gives "*.md;*.markdown", and a
// filter with no patterns gives an empty text.
std::string pattern_text(const FileFilter& filter) {
    std::string text;
    for (const std::string& pattern : filter.patterns) {
        if (!text.empty())
            text += ';';
        text += pattern;
    }
    return text;
}

OpenDialogSettings open_dialog_settings() {
    FileFilter documents{"Documents", {}};
    for (const char* extension : SUPPORTED_EXTENSIONS)
        documents.patterns.push_back(std::string("*.") + extension);
    // One "Documents" filter holds all six extensions, and the default extension is the first of
    // them, "html".
    return {{std::move(documents)}, SUPPORTED_EXTENSIONS[0]};
}

SaveDialogSettings save_dialog_settings(std::string suggested_name) {
    // Markdown comes first, so it is selected when the dialog opens, and its first extension,
    // "md", is the default.
    return {{make_filter("Markdown", {"md", "markdown"}), make_filter("Text", {"txt", "text"}),
             make_filter("HTML", {"html", "htm"})},
            "md",
            std::move(suggested_name)};
}

} // namespace quirrel
