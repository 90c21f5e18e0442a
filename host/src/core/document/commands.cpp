#include "core/document/commands.h"

#include "core/document/file_io.h"
#include "core/document/load_document.h"

#include <initializer_list>

namespace quirrel {
namespace {

using Json = nlohmann::json;

// The string values of the named arguments, read in the given order. The first one that is
// missing or not a string is reported, and the command does not run.
struct StringArguments {
    std::vector<std::string> values;
    std::optional<ArgumentInvalid> invalid;
};

StringArguments read_arguments(const Json& arguments, std::initializer_list<const char*> names) {
    StringArguments read;
    for (const char* name : names) {
        const auto found = arguments.is_object() ? arguments.find(name) : arguments.end();
        if (found == arguments.end() || !found->is_string()) {
            read.invalid = ArgumentInvalid{name};
            return read;
        }
        read.values.push_back(found->get<std::string>());
    }
    return read;
}

CommandOutcome answer_loaded(Result<DocumentPayload> loaded) {
    if (!loaded)
        return CommandFailed{loaded.error()};
    return to_json(std::move(loaded).value());
}

CommandOutcome open_startup_file(const std::vector<std::string>& command_line) {
    // The program itself comes first; the first later argument naming a file wins, and a
    // failing load ends the search.
    for (std::size_t i = 1; i < command_line.size(); ++i) {
        if (names_existing_file(command_line[i]))
            return answer_loaded(load_document(command_line[i]));
    }
    return nullptr;
}

CommandOutcome open_file_dialog(FileDialogs& dialogs) {
    const auto chosen = dialogs.choose_file_to_open(open_dialog_settings());
    if (!chosen)
        return nullptr;
    return answer_loaded(load_document(*chosen));
}

CommandOutcome save_file(const Json& arguments) {
    auto read = read_arguments(arguments, {"path", "content"});
    if (read.invalid)
        return *read.invalid;
    if (auto written = write_whole_file(read.values[0], read.values[1]); !written)
        return CommandFailed{written.error()};
    return nullptr;
}

CommandOutcome save_file_dialog(const Json& arguments, FileDialogs& dialogs) {
    auto read = read_arguments(arguments, {"suggestedName", "extension", "content"});
    if (read.invalid)
        return *read.invalid;
    auto chosen = dialogs.choose_file_to_save(save_dialog_settings(std::move(read.values[0])));
    if (!chosen)
        return nullptr;
    std::string path = std::move(*chosen);
    // A typed name may come back without an extension; the document's type then gives it one.
    const auto name = file_name(path, native_path_flavour);
    if (name && !extension_of(*name))
        path += "." + std::string(default_save_extension(read.values[1]));
    if (auto written = write_whole_file(path, read.values[2]); !written)
        return CommandFailed{written.error()};
    return answer_loaded(load_document(path));
}

} // namespace

std::string_view default_save_extension(std::string_view extension) {
    if (extension == "html" || extension == "htm")
        return "html";
    if (extension == "txt" || extension == "text")
        return "txt";
    return "md";
}

CommandHandler make_document_commands(std::vector<std::string> arguments, FileDialogs& dialogs) {
    return [command_line = std::move(arguments), &dialogs](std::string_view name,
                                                           const Json& call) -> CommandOutcome {
        if (name == "open_startup_file")
            return open_startup_file(command_line);
        if (name == "open_file_dialog")
            return open_file_dialog(dialogs);
        if (name == "save_file")
            return save_file(call);
        if (name == "save_file_dialog")
            return save_file_dialog(call, dialogs);
        return CommandDeclined{};
    };
}

} // namespace quirrel
