#pragma once

// Reading and writing whole files, with system errors turned into the user's text.

#include "core/result.h"

#include <string>
#include <string_view>

namespace quirrel {

// The file's whole content, read into memory reserved for its size up front.
Result<std::string> read_whole_file(std::string_view path);

// Replaces the file's content with exactly these bytes without ever leaving it half written:
// the bytes go to a new file in the same folder, reach the disk, and then take the old
// file's place under its name and permission bits. A symbolic link stays a link; the file it
// points to is replaced. The file is written in place only where that folder takes no new
// file, or where the file is no plain file or has other hard links.
Result<Done> write_whole_file(std::string_view path, std::string_view content);

// True when the path exists and, links followed, is not a folder.
bool names_existing_file(const std::string& path);

} // namespace quirrel
