/*
 * Resolves an absolute path one name at a time. `components` splits the path on slashes, and
 * `find_real_location` keeps a canonical prefix in `current`, extending it by asking realpath
 * about each next name. At the first name realpath cannot find, the remaining names are applied to
 * that candidate as text and the result is reported as Missing. Any other realpath error, or a
 * name that exists only as a link whose target is missing, gives Refused.
 */
#include "core/serving/real_location.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace quirrel {

namespace {

// Empty pieces are dropped, so repeated and trailing slashes count for nothing: "//a//b/" gives
// {"a", "b"}. The views point into the caller's string, which must outlive the vector.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Works on the text alone and needs a path with at least one slash: "/a/b" gives "/a", "/a" gives
// "/", and "/" stays "/" because rfind finds position 0.
std::string parent_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Avoids a doubled slash at the root: ("/", "x") gives "/x", while ("/a", "x") gives "/a/x".
std::string child_of(const std::string& folder, std::string_view name) {
    return (folder == "/" ? folder : folder + "/") + std::string(name);
}

} // namespace

RealLocation find_real_location(std::string_view absolute_path) {
    std::vector<std::string_view> parts = components(absolute_path);
    std::string current = "/";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == ".")
            continue;
        // current is canonical, so its lexical parent is its real parent.
        if (parts[i] == "..") {
            current = parent_of(current);
            continue;
        }
        std::string candidate = child_of(current, parts[i]);
        // realpath with a null buffer allocates its answer; the unique_ptr frees it on every way
        // out of this iteration.
        std::unique_ptr<char, decltype(&std::free)> real(realpath(candidate.c_str(), nullptr),
                                                         &std::free);
        if (real) {
            current = real.get();
            continue;
        }
        // errno is saved at once, before lstat can overwrite it.
        int error = errno;
        struct stat link_status;
        // ENOENT while lstat still finds the name means a link whose target is missing; it is
        // refused, not reported as missing.
        bool dangling_link = error == ENOENT && lstat(candidate.c_str(), &link_status) == 0;
        if ((error != ENOENT && error != ENOTDIR) || dangling_link)
            return {RealLocation::Kind::Refused, {}};

        // Nothing below a missing name exists either; the rest only says where it would be.
        for (std::size_t rest = i + 1; rest < parts.size(); ++rest) {
            // Applied to the text only: with "x" missing, "/srv/x/../y" gives Missing "/srv/y".
            if (parts[rest] == "..")
                candidate = parent_of(candidate);
            else if (parts[rest] != ".")
                candidate = child_of(candidate, parts[rest]);
        }
        return {RealLocation::Kind::Missing, candidate};
    }
    return {RealLocation::Kind::Exists, current};
}

} // namespace quirrel
