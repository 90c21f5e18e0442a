// GtkFileChooserNative: a portal dialog where a desktop portal runs, the GTK dialog otherwise.

#include "shell/gtk/file_dialogs.h"

#include <gtk/gtk.h>

namespace quirrel {
namespace {

// Adds the filters in order and selects the first. GTK matches each pattern on its own, so
// every pattern of a filter is added separately.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new(); // floating: the chooser takes it
        gtk_file_filter_set_name(gtk_filter, filter.label.c_str());
        for (const std::string& pattern : filter.patterns)
            gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter);
        if (&filter == &filters.front())
            gtk_file_chooser_set_filter(chooser, gtk_filter);
    }
}

std::optional<std::string> run(GtkFileChooserNative* dialog) {
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) != GTK_RESPONSE_ACCEPT)
        return std::nullopt;
    g_autofree char* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (!path)
        return std::nullopt; // a choice with no local path, such as a remote location
    return std::string(path);
}

} // namespace

// Neither dialog gets a title, a parent window or a starting folder: those stay the system's.
// GTK has no default extension for a dialog; the save command adds one to a name that comes
// back without, so `default_extension` is not used here.

std::optional<std::string> GtkFileDialogs::choose_file_to_open(const OpenDialogSettings& settings) {
    g_autoptr(GtkFileChooserNative) dialog = gtk_file_chooser_native_new(
        nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), FALSE);
    add_filters(GTK_FILE_CHOOSER(dialog), settings.filters);
    return run(dialog);
}

std::optional<std::string> GtkFileDialogs::choose_file_to_save(const SaveDialogSettings& settings) {
    g_autoptr(GtkFileChooserNative) dialog = gtk_file_chooser_native_new(
        nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    add_filters(GTK_FILE_CHOOSER(dialog), settings.filters);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), settings.suggested_name.c_str());
    return run(dialog);
}

} // namespace quirrel
