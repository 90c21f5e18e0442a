/*
 * Checks the built-in page asset table against the page build folder it was packed from, and runs
 * the packer program on temporary trees. The table's keys must be exactly the build's regular
 * files, each written as "/" plus its generic relative path and kept in sorted order. Every entry
 * must decompress to its file's bytes and be found by its own key. Bad or cut data must fail
 * rather than decode. The packer must give byte-identical output for the same files whatever order
 * they were made in, and must fail when index.html is missing.
 */
#include "assets/page_assets.h"
#include "temp_tree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the bytes come back unchanged, and moves the string out of the stream
// instead of copying it.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Both paths are wrapped in single quotes for the shell, and stderr is thrown away. The
// std::system result is zero only when the packer succeeded.
int run_packer(const std::string& dist, const std::string& out) {
    std::string command =
        std::string(QUIRREL_TEST_PACKER) + " '" + dist + "' '" + out + "' 2>/dev/null";
    return std::system(command.c_str());
}

const fs::path dist = QUIRREL_TEST_DIST_DIR;
const quirrel::PageAssets& table = quirrel::PageAssets::built_in();

TEST(PageAssets, HoldsExactlyTheFilesOfThePageBuildSortedByKey) {
    std::set<std::string> files;
    // Only regular files count. The generic form uses "/" separators, matching how the table's
    // keys are written.
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
        if (entry.is_regular_file())
            files.insert("/" + entry.path().lexically_relative(dist).generic_string());
    }
    std::vector<std::string> keys;
    for (const quirrel::PageAsset& asset : table.entries())
        keys.emplace_back(asset.key);

    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), files);
    EXPECT_TRUE(files.contains("/index.html"));
}

TEST(PageAssets, EveryEntryDecompressesToItsFileAndIsFoundByItsKey) {
    for (const quirrel::PageAsset& asset : table.entries()) {
        SCOPED_TRACE(std::string(asset.key));
        // relative_path drops the key's leading "/". Without that, operator/ would treat the key
        // as absolute and replace dist entirely.
        std::string original = read_bytes(dist / fs::path(asset.key).relative_path());
        quirrel::Result<std::string> bytes = quirrel::decompress_page_asset(asset.data);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        EXPECT_EQ(bytes.value(), original);
        // find must return the table's own entry, compared by address.
        EXPECT_EQ(table.find(asset.key), &asset);
    }
}

TEST(PageAssets, UnknownKeysAreNotFound) {
    // Lookup is exact: keys need the leading "/", case matters, and a folder prefix such as
    // "/assets/" matches nothing.
    for (std::string_view key : {"", "/", "index.html", "/index.htm", "/assets/", "/INDEX.HTML"})
        EXPECT_EQ(table.find(key), nullptr) << key;
}

TEST(PageAssets, DataThatIsNotBrotliIsAnErrorNotGarbage) {
    const std::uint8_t garbage[] = {0xff, 0xff, 0xff, 0xff};
    EXPECT_FALSE(quirrel::decompress_page_asset(garbage).ok());
    // A valid stream cut short must not pass as a shorter file.
    const quirrel::PageAsset* page = table.find("/index.html");
    ASSERT_NE(page, nullptr);
    // The first half of a real compressed stream must be reported as an error, not decoded to a
    // shorter result.
    EXPECT_FALSE(quirrel::decompress_page_asset(page->data.first(page->data.size() / 2)).ok());
}

// Two folders with the same files, made in a different order, must pack to the same bytes.
TEST(PagePacker, SameInputGivesTheSameBytes) {
    // The files include a nested folder, a name with a space and an empty file. The "two" copy is
    // written in reverse order, so creation order is the only difference between the inputs.
    quirrel::testing::TempTree tree;
    const std::pair<const char*, const char*> files[] = {
        {"index.html", "<!doctype html><script type=module src=/assets/a-1.js></script>"},
        {"assets/a-1.js", "import('./b-2.js')"},
        {"assets/b-2.js", "export const b = 2;"},
        {"assets/sub/c d.css", "p { color: red }"},
        {"empty.txt", ""},
    };
    for (const auto& [name, bytes] : files)
        tree.file(std::string("one/") + name, bytes);
    for (auto it = std::rbegin(files); it != std::rend(files); ++it)
        tree.file(std::string("two/") + it->first, it->second);

    ASSERT_EQ(run_packer(tree.path("one"), tree.path("out-a")), 0);
    ASSERT_EQ(run_packer(tree.path("two"), tree.path("out-b")), 0);
    EXPECT_EQ(read_bytes(tree.path("out-a/page_assets.bin")),
              read_bytes(tree.path("out-b/page_assets.bin")));

    // The table names its own blob; apart from that path it is the same text.
    std::string table_a = read_bytes(tree.path("out-a/page_assets_table.cpp"));
    std::string table_b = read_bytes(tree.path("out-b/page_assets_table.cpp"));
    // The generated table source names its own blob's path. Swapping the out-b path for out-a
    // leaves only real differences to compare.
    table_b.replace(table_b.find(tree.path("out-b")), tree.path("out-b").size(),
                    tree.path("out-a"));
    EXPECT_EQ(table_a, table_b);
    // The key with a space must appear as a quoted string literal in the generated source.
    EXPECT_NE(table_a.find("\"/assets/sub/c d.css\""), std::string::npos);
}

// A build holding only assets and no "/index.html" must make the packer exit with a nonzero
// status.
TEST(PagePacker, RefusesAPageBuildWithoutEntryPage) {
    quirrel::testing::TempTree tree;
    tree.file("dist/assets/main.js", "export {};");
    EXPECT_NE(run_packer(tree.path("dist"), tree.path("out")), 0);
}

} // namespace
