#pragma once

// The answer to one request of the web view on one of our own schemes. Scheme handlers are
// plain functions from a request to this value; the shell only converts it to the toolkit's
// response type.

#include <string>
#include <utility>
#include <vector>

namespace quirrel {

struct SchemeResponse {
    int status = 200;
    std::string content_type;
    // Sent as they stand. "Content-Type" is always among them as well, because WebKitGTK
    // drops the separately set content type once a response carries headers of its own.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

} // namespace quirrel
