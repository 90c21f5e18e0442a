/*
 * Finds a packed page asset by key through the open-addressing index built with the executable,
 * and turns an entry's Brotli bytes back into a string. `find` hashes with `page_asset_hash`, the
 * same function the packer used, then probes slot by slot. `decompress_page_asset` streams all the
 * input through one decoder.
 */
#include "assets/page_assets.h"

#include <brotli/decode.h>
#include <memory>

namespace quirrel {

const PageAsset* PageAssets::find(std::string_view key) const {
    if (m_slots.empty())
        return nullptr;
    std::size_t mask = m_slots.size() - 1;
    // The packer keeps at least half of the slots empty, so a probe ends soon at an empty one.
    for (std::size_t slot = page_asset_hash(key) & mask;; slot = (slot + 1) & mask) {
        std::uint16_t position = m_slots[slot];
        if (position == 0)
            return nullptr;
        // Slots hold a position plus one, so 0 can mean empty: a slot value of 3 names
        // `m_entries[2]`.
        const PageAsset& entry = m_entries[position - 1];
        if (entry.key == key)
            return &entry;
    }
}

Result<std::string> decompress_page_asset(std::span<const std::uint8_t> data) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!decoder)
        return Error{"out of memory while decompressing a page asset"};

    std::string out;
    const std::uint8_t* next_in = data.data();
    std::size_t available_in = data.size();
    for (;;) {
        // With no output buffer given, the decoder keeps what it produces, and
        // `BrotliDecoderTakeOutput` hands that over. The loop repeats while the decoder needs more
        // output room.
        std::size_t available_out = 0;
        BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
        std::size_t chunk = 0;
        const std::uint8_t* produced = BrotliDecoderTakeOutput(decoder.get(), &chunk);
        out.append(reinterpret_cast<const char*>(produced), chunk);
        if (result == BROTLI_DECODER_RESULT_SUCCESS)
            return out;
        // The decoder wanting more input when none is left means the data is cut short.
        if (result == BROTLI_DECODER_RESULT_ERROR ||
            (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT && available_in == 0))
            return Error{"a page asset is not valid Brotli data"};
    }
}

} // namespace quirrel
