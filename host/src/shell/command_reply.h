#pragma once

// What the command bridge answers the page: it parses the page's request, runs the command
// handler and words the bridge's own rejections. No toolkit here; the backend only carries the
// texts.

#include "core/command.h"

#include <string>
#include <string_view>
#include <variant>

namespace quirrel {

// A command's result, whose object keys keep the order in which the handler wrote them.
using CommandResult = std::variant_alternative_t<0, CommandOutcome>;

struct CommandReply {
    enum class Kind { Resolve, Reject };
    Kind kind;
    // JSON text for Resolve (key order as the handler gave it), the error message for Reject.
    std::string text;
};

// `request` is the JSON text the page sent: {"name": <text>, "args": <object>}, where "args"
// may be left out. Further keys are ignored.
CommandReply run_command_request(const CommandHandler& handler, std::string_view request);

} // namespace quirrel
