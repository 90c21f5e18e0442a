#pragma once

// The file: URL of a folder, against which the page resolves a document's relative links.

#include "core/document/path_rules.h"

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

// "file://", the folder's beginning (an upper-case drive letter, or a share's server and
// name), then every component percent-encoded, ending in "/". None for a relative or empty
// folder, a drive without a root, a device or other long form, a server name the URL
// parser rejects, or a component that is not valid UTF-8.
std::optional<std::string> directory_url(std::string_view folder, PathFlavour flavour);

} // namespace quirrel
