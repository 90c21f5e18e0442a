#include "core/document/file_io.h"

#include "core/document/os_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <random>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quirrel {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

    // Closes now, so that an error the file system reports only at close is not lost.
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

Error system_error(int error_number) {
    return Error{os_error_text(error_number)};
}

// A path holding a NUL byte names no file; the system would read only the text before it.
bool has_nul(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

Result<Done> write_all(int fd, std::string_view data) {
    constexpr std::size_t largest_write = 0x7FFFF000; // what Linux takes in one call
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), std::min(data.size(), largest_write));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return system_error(errno);
        }
        if (written == 0)
            return Error{"failed to write whole buffer"};
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return Done{};
}

Result<Done> flush_and_close(FileDescriptor& fd) {
    if (::fsync(fd.get()) != 0)
        return system_error(errno);
    if (fd.close() != 0)
        return system_error(errno);
    return Done{};
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a save to `path` replaces: symbolic links in the last component followed,
// also to a target that does not exist yet.
Result<std::string> follow_links(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return system_error(errno);
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : folder_of(path) + "/" + target;
    }
    return system_error(ELOOP);
}

Result<Done> write_in_place(const std::string& path, std::string_view content) {
    // Not blocking: opening a pipe that nobody reads fails instead of freezing the window.
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!fd)
        return system_error(errno);
    if (auto written = write_all(fd.get(), content); !written)
        return written;
    return flush_and_close(fd);
}

// A new, hidden file beside the target. New files get the usual mode (0666 less the umask);
// a replacement starts private and takes the old file's bits before anything is written.
int create_temporary(const std::string& folder, mode_t mode, std::string& name) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
        name = folder + "/.quirrel-save-" + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Large buffers ask for huge pages before they are first touched: filling 100 MB page by
// 4 KiB page costs several times the read itself, above all on virtual machines.
void advise_huge_pages(char* data, std::size_t size) {
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    constexpr std::uintptr_t page = 4096;
    if (size < huge_page)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

Result<std::string> read_whole_file(std::string_view path) {
    if (has_nul(path))
        return system_error(EINVAL);
    // Not blocking: opening a pipe with no writer must not freeze the window.
    FileDescriptor fd(::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        return system_error(errno);
    struct stat status;
    if (::fstat(fd.get(), &status) != 0)
        return system_error(errno);
    std::string content;
    try {
        const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
        content.reserve(size);
        advise_huge_pages(content.data(), size);
        content.resize(size);
        std::size_t filled = 0;
        while (true) {
            if (filled == content.size()) {
                // The reserved size is used up: the file may have grown, or reports no size.
                char probe[4096];
                const ssize_t count = ::read(fd.get(), probe, sizeof probe);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0)
                    return system_error(errno);
                if (count == 0)
                    break;
                content.append(probe, static_cast<std::size_t>(count));
                filled = content.size();
                continue;
            }
            const ssize_t count =
                ::read(fd.get(), content.data() + filled, content.size() - filled);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return system_error(errno);
            if (count == 0) {
                content.resize(filled);
                break;
            }
            filled += static_cast<std::size_t>(count);
        }
    } catch (const std::bad_alloc&) {
        return Error{"out of memory"};
    } catch (const std::length_error&) {
        return Error{"out of memory"};
    }
    return content;
}

Result<Done> write_whole_file(std::string_view path, std::string_view content) {
    if (has_nul(path))
        return system_error(EINVAL);
    auto followed = follow_links(std::string(path));
    if (!followed)
        return Error{followed.error()};
    const std::string& target = followed.value();

    struct stat status;
    const bool exists = ::stat(target.c_str(), &status) == 0;
    // Folders, devices and pipes are written as they are: replacing them would be wrong. So is
    // a file with several hard links, which must keep sharing its content with the others.
    if ((exists && (!S_ISREG(status.st_mode) || status.st_nlink > 1)) || target.ends_with('/'))
        return write_in_place(target, content);
    if (exists) {
        // Saving must not get round a file that refuses writing, so ask the file first.
        FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (!probe)
            return system_error(errno);
    }

    std::string temporary;
    FileDescriptor fd(create_temporary(folder_of(target), exists ? 0600 : 0666, temporary));
    if (!fd)
        return write_in_place(target, content);
    auto fail = [&](Error error) {
        ::unlink(temporary.c_str());
        return error;
    };
    if (exists) {
        // Owner first: changing it may clear the set-user-id bits that the mode then restores.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), status.st_uid, status.st_gid);
        if (::fchmod(fd.get(), status.st_mode & 07777) != 0)
            return fail(system_error(errno));
    }
    if (auto written = write_all(fd.get(), content); !written)
        return fail(Error{written.error()});
    if (auto flushed = flush_and_close(fd); !flushed)
        return fail(Error{flushed.error()});
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(system_error(errno));
    // The new name reaches the disk with its folder.
    FileDescriptor folder(::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        ::fsync(folder.get());
    return Done{};
}

bool names_existing_file(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace quirrel
