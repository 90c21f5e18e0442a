// GdkPixbuf images of each entry of a Windows .ico file.
//
// GdkPixbuf's .ico loader decodes only one image of a file, so each entry is handed to it as a
// file of its own (or as the PNG it holds).

#include "shell/gtk/window_icon.h"

#include "shell/gtk/resources.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace quirrel::gtk {
namespace {

// The .ico header is 6 bytes, ending in the 2-byte entry count at offset 4. It is followed by one
// 16-byte entry per image, holding the image's byte size at offset 8 and its data offset at 12.
constexpr std::size_t header_size = 6;
constexpr std::size_t entry_size = 16;

// Reads `width` bytes from `at`, lowest first: bytes 0x10 0x00 give 16. The caller keeps at +
// width inside the span.
std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

void write_le(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

bool is_png(std::span<const std::uint8_t> image) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return image.size() >= sizeof signature &&
           std::equal(std::begin(signature), std::end(signature), image.begin());
}

// An .ico file that holds only the one entry `entry` with its `image`.
std::vector<std::uint8_t> single_entry_file(std::span<const std::uint8_t> file,
                                            std::span<const std::uint8_t> entry,
                                            std::span<const std::uint8_t> image) {
    // The first 4 header bytes are copied and the count becomes 1. The entry's first 12 bytes are
    // kept, and its offset is rewritten to 22 (6 + 16), where the image now starts right after the
    // single entry.
    std::vector<std::uint8_t> out(file.begin(), file.begin() + 4);
    write_le(out, 1, 2);
    out.insert(out.end(), entry.begin(), entry.begin() + 12);
    write_le(out, static_cast<std::uint32_t>(header_size + entry_size), 4);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

GdkPixbuf* decode(std::span<const std::uint8_t> bytes) {
    g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new();
    // Close runs even when the write failed, so the loader is always finished. Only when both
    // succeed is the image taken, with its own reference, since the loader is freed on return.
    const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* image = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    return image ? GDK_PIXBUF(g_object_ref(image)) : nullptr;
}

} // namespace

GList* load_window_icons() {
    g_autoptr(GBytes) bytes = shell_resource("icon.ico");
    gsize size = 0;
    const auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
    const std::span<const std::uint8_t> file(data, size);
    // A file too short for a header gives no list, and the window is left without an icon list.
    if (file.size() < header_size) {
        return nullptr;
    }
    const std::size_t count = read_le(file, 4, 2);
    GList* icons = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = header_size + i * entry_size;
        // An entry table cut short by the end of the file stops the loop; icons already decoded
        // are kept.
        if (at + entry_size > file.size()) {
            break;
        }
        const auto entry = file.subspan(at, entry_size);
        const std::size_t length = read_le(entry, 8, 4);
        const std::size_t offset = read_le(entry, 12, 4);
        // The offset is checked first, then the length against what remains, so the sum never
        // overflows. For example, offset 22 and length 100 in a 100-byte file fail because 100 >
        // 78, and that entry is skipped.
        if (offset > file.size() || length > file.size() - offset) {
            continue;
        }
        const auto image = file.subspan(offset, length);
        GdkPixbuf* icon =
            is_png(image) ? decode(image) : decode(single_entry_file(file, entry, image));
        if (icon != nullptr) {
            icons = g_list_append(icons, icon);
        }
    }
    return icons;
}

} // namespace quirrel::gtk
