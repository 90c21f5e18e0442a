#pragma once

// The page's built files, Brotli-compressed into the executable at build time.

#include "core/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quirrel {

struct PageAsset {
    // The file's path in the page's build output, with one leading "/": "/index.html".
    std::string_view key;
    // The file's bytes, Brotli-compressed.
    std::span<const std::uint8_t> data;
};

class PageAssets {
public:
    // The table of this build. Constant, so any thread may read it.
    static const PageAssets& built_in();

    // An open-addressing index made at build time: each slot holds an entry's position plus
    // one, or 0 for an empty slot; the number of slots is a power of two.
    constexpr PageAssets(std::span<const PageAsset> entries, std::span<const std::uint16_t> slots)
        : m_entries(entries), m_slots(slots) {}

    // Constant time.
    const PageAsset* find(std::string_view key) const;

    // Sorted by key.
    std::span<const PageAsset> entries() const { return m_entries; }

private:
    std::span<const PageAsset> m_entries;
    std::span<const std::uint16_t> m_slots;
};

// The hash that places keys in the index, shared by the packer and the lookup.
std::uint64_t page_asset_hash(std::string_view key);

// The original bytes of an entry.
Result<std::string> decompress_page_asset(std::span<const std::uint8_t> data);

} // namespace quirrel
