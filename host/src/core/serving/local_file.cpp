#include "core/serving/local_file.h"

#include "core/serving/byte_range.h"
#include "core/serving/content_type.h"
#include "core/serving/folder_host.h"
#include "core/serving/percent_decode.h"
#include "core/serving/real_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quirrel {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

SchemeResponse empty_response(int status) {
    return {status, "text/plain", {{"Content-Type", "text/plain"}}, {}};
}

// Reads up to length bytes from offset; fewer only at the end of the file.
std::optional<std::string> read_at(int fd, std::uint64_t offset, std::uint64_t length) {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        ssize_t count =
            pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return bytes;
}

// A folder host serves its folder's tree, but not what lies under a hidden name inside it:
// a page saved in the home folder must not be able to read ~/.ssh or a browser profile.
bool lies_in_folder_tree(std::string_view path, std::string_view folder) {
    if (!path_is_within(path, folder))
        return false;
    std::string_view below = path.substr(folder == "/" ? 0 : folder.size());
    return below.find("/.") == std::string_view::npos;
}

enum class Origin { SharedHost, FolderHost };

// Documents served to the page itself run in a sandbox of their own, so that an HTML file
// reached through a link can never read other files as the shared "localhost" origin.
bool is_document_type(std::string_view type) {
    return type == "text/html" || type == "application/xhtml+xml" || type == "image/svg+xml" ||
           type == "application/xml" || type == "text/xml";
}

SchemeResponse serve_file(const std::string& path, std::string_view requested_path, Origin origin,
                          std::optional<std::string_view> range_header) {
    // Non-blocking, so that a named pipe in the scope cannot hold the main thread; it is then
    // refused as not a regular file.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status;
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return empty_response(403);
    std::uint64_t size = static_cast<std::uint64_t>(status.st_size);

    std::optional<std::string> first_bytes = read_at(file.get(), 0, size < 512 ? size : 512);
    if (!first_bytes)
        return empty_response(403);
    std::string type = content_type_for(requested_path, *first_bytes);

    SchemeResponse response{200, type, {{"Content-Type", type}, {"Accept-Ranges", "bytes"}}, {}};
    if (origin == Origin::SharedHost && is_document_type(type))
        response.headers.emplace_back("Content-Security-Policy", "sandbox allow-scripts");

    ByteRange range = parse_byte_range(range_header, size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        response.status = 416;
        response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return response;
    }
    if (range.kind == ByteRange::Kind::Whole)
        range = {ByteRange::Kind::Whole, 0, size};
    std::optional<std::string> body = read_at(file.get(), range.first, range.length);
    // A file that shrank since it was measured cannot give the part that was promised.
    if (!body || (range.kind == ByteRange::Kind::Part && body->empty()))
        return empty_response(403);
    if (range.kind == ByteRange::Kind::Part) {
        response.status = 206;
        response.headers.emplace_back("Content-Range",
                                      "bytes " + std::to_string(range.first) + "-" +
                                          std::to_string(range.first + body->size() - 1) + "/" +
                                          std::to_string(size));
    }
    response.body = std::move(*body);
    return response;
}

} // namespace

SchemeResponse serve_local_file(const AccessScope& scope, std::string_view host,
                                std::string_view raw_path, std::optional<std::string_view> range) {
    std::optional<std::string> folder;
    if (host != local_files_host) {
        std::optional<std::string> named = folder_from_host(host);
        if (!named)
            return empty_response(403);
        RealLocation real_folder = find_real_location(*named);
        if (real_folder.kind == RealLocation::Kind::Refused)
            return empty_response(403);
        folder = real_folder.path;
    }

    std::optional<std::string> path = percent_decode(raw_path);
    if (!path || !path->starts_with('/') || path->find('\0') != std::string::npos)
        return empty_response(403);
    RealLocation real = find_real_location(*path);
    if (real.kind == RealLocation::Kind::Refused || !scope.contains(real.path))
        return empty_response(403);
    // Outside its folder's tree a document gets nothing. A redirect to the "localhost" form
    // would have let it show such files as images while still unable to read them, but
    // WebKitGTK 2.50 does not follow redirects answered by a custom scheme (an image answered
    // with 302 fails to load; fetch sees the 302's own empty body), so the answer is 403.
    if (folder && !lies_in_folder_tree(real.path, *folder))
        return empty_response(403);
    if (real.kind == RealLocation::Kind::Missing)
        return empty_response(404);
    return serve_file(real.path, *path, folder ? Origin::FolderHost : Origin::SharedHost, range);
}

} // namespace quirrel
