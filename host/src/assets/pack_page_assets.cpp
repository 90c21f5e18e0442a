// Build step: packs the page's build output into the PageAssets table of the executable.
//
//     quirrel_pack_page_assets <dist folder> <output folder>
//
// Writes page_assets.bin (every file Brotli-compressed, one after another, in key order) and
// page_assets_table.cpp (the keys, where each entry lies in the blob, and the lookup index),
// which links the blob in with an assembler .incbin so that compiling it stays cheap. The
// same input always gives the same bytes.

#include "assets/page_assets.h"

#include <algorithm>
#include <brotli/encode.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PackedFile {
    std::string key;
    std::size_t offset = 0;
    std::size_t size = 0;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string compress(std::string_view bytes) {
    std::size_t capacity = std::max<std::size_t>(BrotliEncoderMaxCompressedSize(bytes.size()), 64);
    std::string out(capacity, '\0');
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, bytes.size(),
                               reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data())))
        throw std::runtime_error("Brotli compression failed");
    out.resize(size);
    return out;
}

// Keys become C++ string literals; escape everything but plain printable ASCII.
std::string cpp_literal(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?' || c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::vector<std::string> collect_keys(const fs::path& dist) {
    std::vector<std::string> keys;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dist)) {
        if (entry.is_regular_file())
            keys.push_back("/" + entry.path().lexically_relative(dist).generic_string());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::uint16_t> build_index(const std::vector<PackedFile>& files) {
    std::size_t slot_count = 1;
    while (slot_count < 2 * files.size())
        slot_count *= 2;
    std::vector<std::uint16_t> slots(slot_count, 0);
    for (std::size_t position = 0; position < files.size(); ++position) {
        std::size_t slot = quirrel::page_asset_hash(files[position].key) & (slot_count - 1);
        while (slots[slot] != 0)
            slot = (slot + 1) & (slot_count - 1);
        slots[slot] = static_cast<std::uint16_t>(position + 1);
    }
    return slots;
}

std::string table_source(const std::vector<PackedFile>& files, std::size_t blob_size,
                         const fs::path& blob_path) {
    std::ostringstream out;
    out << "// Made by quirrel_pack_page_assets from the page's build output. Do not edit.\n\n"
           "#include \"assets/page_assets.h\"\n\n"
           "asm(\".section .rodata\\n\"\n"
           "    \".balign 16\\n\"\n"
           "    \".globl quirrel_page_assets_blob\\n\"\n"
           "    \".hidden quirrel_page_assets_blob\\n\"\n"
           "    \".type quirrel_page_assets_blob, @object\\n\"\n"
           "    \"quirrel_page_assets_blob:\\n\"\n"
           "    \".incbin \\\"\" "
        << cpp_literal(blob_path.string())
        << " \"\\\"\\n\"\n"
           "    \".size quirrel_page_assets_blob, "
        << blob_size
        << "\\n\"\n"
           "    \".previous\\n\");\n\n"
           "extern \"C\" __attribute__((visibility(\"hidden\"))) const std::uint8_t "
           "quirrel_page_assets_blob["
        << blob_size
        << "];\n\n"
           "namespace quirrel {\nnamespace {\n\n"
           "constexpr PageAsset entries[] = {\n";
    for (const PackedFile& file : files)
        out << "    {" << cpp_literal(file.key) << ", {quirrel_page_assets_blob + " << file.offset
            << ", " << file.size << "}},\n";
    out << "};\n\nconstexpr std::uint16_t slots[] = {";
    std::vector<std::uint16_t> slots = build_index(files);
    for (std::size_t i = 0; i < slots.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << slots[i] << ",";
    out << "\n};\n\n"
           "constexpr PageAssets table(entries, slots);\n\n"
           "} // namespace\n\n"
           "const PageAssets& PageAssets::built_in() { return table; }\n\n"
           "} // namespace quirrel\n";
    return std::move(out).str();
}

void pack(const fs::path& dist, const fs::path& out_dir) {
    std::vector<std::string> keys = collect_keys(dist);
    if (!std::binary_search(keys.begin(), keys.end(), "/index.html"))
        throw std::runtime_error("the page's build output has no index.html: " + dist.string());
    if (keys.size() >= std::numeric_limits<std::uint16_t>::max())
        throw std::runtime_error("too many page files for the asset index");

    std::string blob;
    std::vector<PackedFile> files;
    for (const std::string& key : keys) {
        std::string compressed = compress(read_file(dist / fs::path(key).relative_path()));
        files.push_back({key, blob.size(), compressed.size()});
        blob += compressed;
    }

    fs::create_directories(out_dir);
    fs::path blob_path = fs::absolute(out_dir / "page_assets.bin");
    write_file(blob_path, blob);
    write_file(out_dir / "page_assets_table.cpp", table_source(files, blob.size(), blob_path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quirrel_pack_page_assets <dist folder> <output folder>\n";
        return 2;
    }
    try {
        pack(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "quirrel_pack_page_assets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
