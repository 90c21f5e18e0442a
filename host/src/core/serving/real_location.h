#pragma once

// Where a path really leads: "." and ".." resolved, symbolic links followed, component by
// component as the system itself walks a path.

#include <string>
#include <string_view>

namespace quirrel {

struct RealLocation {
    enum class Kind {
        // Something exists there; path is its canonical form.
        Exists,
        // Nothing exists there; path is where it would lie (the canonical folder that does
        // exist, then the rest of the path taken literally).
        Missing,
        // The walk cannot be finished: no permission, a dangling or looping link, a name too
        // long. Nothing is said about the place.
        Refused,
    };
    Kind kind;
    std::string path;
};

// absolute_path must begin with "/".
RealLocation find_real_location(std::string_view absolute_path);

} // namespace quirrel
