#pragma once

// What the page-to-host bridge hands to the program's command handler, and what it gets
// back. The bridge words its own messages for a declined name and a bad argument; the
// handler only says which of the four outcomes happened.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace quirrel {

// The handler does not know the command name.
struct CommandDeclined {};

// An argument is missing or is not a JSON string; the command did not run.
struct ArgumentInvalid {
    std::string argument;
};

// The command ran and failed with this text, shown to the user as it stands.
struct CommandFailed {
    std::string text;
};

// A result keeps its object keys in the order they were written (a document record's keys
// have a fixed order on the wire), so it is an ordered_json; `dump()` writes it as sent.
using CommandOutcome =
    std::variant<nlohmann::ordered_json, CommandFailed, ArgumentInvalid, CommandDeclined>;

using CommandHandler =
    std::function<CommandOutcome(std::string_view name, const nlohmann::json& arguments)>;

} // namespace quirrel
