#pragma once

// The text the user reads for a failed system call.

#include <string>

namespace quirrel {

// The system's message for the error number, then " (os error N)".
std::string os_error_text(int error_number);

} // namespace quirrel
