#pragma once

// Host names of local-file URLs.
//
// asset://localhost/<path>
//     Used by the page itself (Markdown images and links). Serves any file in the access scope.
//
// asset://<folder host>/<path>
//     Used for an HTML document shown in a frame, so that every document folder is an origin
//     of its own and a document cannot read files outside its folder's tree. Serves only files
//     whose real location lies inside that folder's tree (and inside the access scope).
//
// The folder host is made from the document's folder, without a call to the host:
//     "f" followed by the lower-case hexadecimal digits of the UTF-8 bytes of the folder's
//     absolute path, two digits per byte, with no trailing "/" except for "/" itself.
//     /home/me/page.html  ->  folder /home/me  ->  host "f2f686f6d652f6d65"
//                          ->  asset://f2f686f6d652f6d65/home/me/page.html
//     /page.html          ->  folder /         ->  host "f2f"
// The URL's path is the document's full absolute path with each component percent-encoded
// and "/" kept, exactly as for localhost.
//
// A host that is not "f" plus an even number of lower-case hex digits, or whose folder is not
// absolute, is refused.

#include <optional>
#include <string>
#include <string_view>

namespace quirrel {

inline constexpr std::string_view local_files_host = "localhost";

std::string folder_host(std::string_view folder);
std::optional<std::string> folder_from_host(std::string_view host);

} // namespace quirrel
