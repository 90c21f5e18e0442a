/*
 * Turns one JSON request text from the page into a resolve or reject reply. `run_command_request`
 * checks the request object, calls the handler, and `reply_for` maps each kind of outcome to a
 * reply. Bad JSON, a missing or non-string "name", and an "args" that is not an object are
 * rejected before the handler runs. An exception thrown by the handler is also turned into a
 * rejection.
 */
#include "shell/command_reply.h"

#include <exception>
#include <utility>

namespace quirrel {
namespace {

// Merges the lambdas so std::visit picks one per outcome alternative.
template <typename... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };

CommandReply reject(std::string text) {
    return {CommandReply::Kind::Reject, std::move(text)};
}

// Tells a key of the wrong type from a missing one. For command "open" with no "path" argument,
// the text ends "missing required key path".
std::string invalid_argument_text(std::string_view command, const nlohmann::json& arguments,
                                  const std::string& argument) {
    std::string text = "invalid args `" + argument + "` for command `" + std::string(command) +
                       "`: command " + std::string(command);
    if (arguments.contains(argument)) {
        return text + " expects a string for key " + argument;
    }
    return text + " missing required key " + argument;
}

CommandReply reply_for(std::string_view command, const nlohmann::json& arguments,
                       CommandOutcome outcome) {
    // Every CommandOutcome alternative needs a lambda here; an alternative without one does not
    // compile.
    return std::visit(
        Overloaded{
            [](const CommandResult& result) {
                // A document that is not valid UTF-8 never reaches here (the loader refuses
                // it), but a stray byte must not take the program down while answering.
                return CommandReply{
                    CommandReply::Kind::Resolve,
                    result.dump(-1, ' ', false, CommandResult::error_handler_t::replace)};
            },
            [](const CommandFailed& failed) { return reject(failed.text); },
            [&](const ArgumentInvalid& invalid) {
                return reject(invalid_argument_text(command, arguments, invalid.argument));
            },
            [&](const CommandDeclined&) {
                return reject("command " + std::string(command) + " not found");
            },
        },
        std::move(outcome));
}

} // namespace

CommandReply run_command_request(const CommandHandler& handler, std::string_view request) {
    // Parsing with exceptions off turns bad JSON into a discarded value, which fails is_object and
    // is rejected.
    nlohmann::json message = nlohmann::json::parse(request, nullptr, false);
    if (!message.is_object() || !message.contains("name") || !message["name"].is_string()) {
        return reject("invalid command request: expected an object with a command name");
    }
    const std::string name = message["name"].get<std::string>();
    // A missing "args" becomes an empty object. One that is present but not an object, such as
    // "args": [], is rejected below.
    nlohmann::json arguments = message.value("args", nlohmann::json::object());
    if (!arguments.is_object()) {
        return reject("invalid args for command `" + name + "`: expected an object");
    }
    try {
        return reply_for(name, arguments, handler(name, arguments));
    } catch (const std::exception& error) {
        // A handler fault fails this one call instead of ending the program.
        return reject("command " + name + " failed: " + error.what());
    }
}

} // namespace quirrel
