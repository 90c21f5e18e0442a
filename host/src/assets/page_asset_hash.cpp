#include "assets/page_assets.h"

namespace quirrel {

// FNV-1a: short keys, no need for anything stronger, and the packer and the running program
// must agree on it bit for bit.
std::uint64_t page_asset_hash(std::string_view key) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char byte : key) {
        hash ^= byte;
        hash *= 0x100000001b3u;
    }
    return hash;
}

} // namespace quirrel
