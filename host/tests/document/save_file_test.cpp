/*
 * Tests write_whole_file, which replaces the whole content of a file and returns either success or
 * the OS error text. The tests check the exact bytes, that no extra files stay behind, that
 * permissions and symbolic and hard links survive a save, and that errors carry their code. The
 * SmallFileSystem fixture mounts a tiny tmpfs over the test folder, so that a full disk and a
 * folder with no free inodes can be tried. Without root it skips.
 */
#include "core/document/file_io.h"
#include "temporary_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quirrel {
namespace {

using namespace std::string_literals;
using testing::read_bytes;
using testing::TemporaryFolder;
namespace fs = std::filesystem;

// Sorted so the comparison does not depend on directory order.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t mode_of(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return status.st_mode & 07777;
}

TEST(SaveFile, WritesExactlyTheBytesAndLeavesNothingElse) {
    TemporaryFolder folder;
    // The file starts at 10000 bytes, so each shorter save must truncate it, not just overwrite
    // the front.
    const std::string path = folder.write("doc.md", std::string(10000, 'x'));
    for (const std::string& content :
         {"\xEF\xBB\xBF# Title\r\nline\n"s, ""s, "nul\0and \xF0\x9F\x98\x80"s, "short"s}) {
        SCOPED_TRACE(::testing::PrintToString(content));
        ASSERT_TRUE(write_whole_file(path, content));
        EXPECT_EQ(read_bytes(path), content);
    }
    // Only the document is left, so no temporary or backup file remains after the saves.
    EXPECT_EQ(folder_entries(folder.path()), std::vector<std::string>{"doc.md"});
}

TEST(SaveFile, NewFileGetsTheUsualMode) {
    TemporaryFolder folder;
    // umask can only be read by setting it, so the value is put straight back. With mask 022, a
    // new file is expected to get 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(write_whole_file((folder.path() / "new.txt").string(), "new"));
    EXPECT_EQ(mode_of(folder.path() / "new.txt"), 0666 & ~mask);
}

TEST(SaveFile, ReplacingKeepsThePermissionBits) {
    TemporaryFolder folder;
    const std::string path = folder.write("private.md", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(write_whole_file(path, "new"));
    // The 0640 mode set beforehand must survive the save.
    EXPECT_EQ(mode_of(path), 0640u);
    EXPECT_EQ(read_bytes(path), "new");
}

TEST(SaveFile, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
    TemporaryFolder folder;
    fs::create_directory(folder.path() / "real");
    const std::string real = folder.write("real/doc.md", "old");
    const fs::path link = folder.path() / "link.md";
    // The link target is relative and resolves against the link's own folder, to real/doc.md.
    // After the save, the link itself must still be a link.
    fs::create_symlink("real/doc.md", link);
    ASSERT_TRUE(write_whole_file(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(real), "new");

    // A link to a file that does not exist yet creates that file.
    const fs::path dangling = folder.path() / "dangling.md";
    // This link points at a file that does not exist yet; saving through it must create that file.
    fs::create_symlink(folder.path() / "real" / "later.md", dangling);
    ASSERT_TRUE(write_whole_file(dangling.string(), "later"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(read_bytes(folder.path() / "real" / "later.md"), "later");
}

TEST(SaveFile, AHardLinkedFileKeepsSharingItsContent) {
    TemporaryFolder folder;
    const std::string path = folder.write("doc.md", "old");
    fs::create_hard_link(path, folder.path() / "other.md");
    ASSERT_TRUE(write_whole_file(path, "new"));
    // The other name shares the inode, so it sees the new bytes only if the same file was updated.
    EXPECT_EQ(read_bytes(folder.path() / "other.md"), "new");
}

TEST(SaveFile, FailuresAnswerTheSystemsText) {
    TemporaryFolder folder;
    EXPECT_EQ(write_whole_file((folder.path() / "missing" / "doc.md").string(), "x").error(),
              "No such file or directory (os error 2)");
    fs::create_directory(folder.path() / "folder.md");
    EXPECT_EQ(write_whole_file((folder.path() / "folder.md").string(), "x").error(),
              "Is a directory (os error 21)");
    const auto pipe = folder.path() / "pipe.md";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A FIFO with no reader is expected to fail with error 6 rather than leave the call waiting.
    EXPECT_EQ(write_whole_file(pipe.string(), "x").error(),
              "No such device or address (os error 6)");
}

// A small file system of its own, so that the test can fill it up.
class SmallFileSystem : public ::testing::Test {
protected:
    // GTEST_SKIP here only leaves this helper, so each test checks m_mounted itself before going
    // on.
    void mount_with(const char* options) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        if (::mount("tmpfs", m_folder.path().c_str(), "tmpfs", 0, options) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        m_mounted = true;
    }
    // Unmounts before the TemporaryFolder member is destroyed, so its removal acts on the real
    // folder underneath.
    void TearDown() override {
        if (m_mounted)
            ::umount(m_folder.path().c_str());
    }

    TemporaryFolder m_folder;
    bool m_mounted = false;
};

TEST_F(SmallFileSystem, SaveOntoAFullDiskKeepsTheOldFile) {
    mount_with("size=64k");
    if (!m_mounted)
        return;
    const std::string path = m_folder.write("doc.md", "the only copy of my text");
    // 1 << 20 is 1048576 bytes, far more than the 64 KiB file system holds, so the write fails
    // with error 28.
    const auto saved = write_whole_file(path, std::string(1 << 20, 'y'));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "No space left on device (os error 28)");
    EXPECT_EQ(read_bytes(path), "the only copy of my text");
    // The old text and the single folder entry show that nothing was half-written or left over.
    EXPECT_EQ(folder_entries(m_folder.path()), std::vector<std::string>{"doc.md"});
}

TEST_F(SmallFileSystem, WritesInPlaceWhenTheFolderTakesNoNewFile) {
    // Two inodes: the root folder and the document; no room for a temporary file.
    mount_with("size=1m,nr_inodes=2");
    if (!m_mounted)
        return;
    const std::string path = m_folder.write("doc.md", "old");
    ASSERT_EQ(read_bytes(path), "old");
    // Must succeed even though no new file can be created in the folder.
    ASSERT_TRUE(write_whole_file(path, "new text"));
    EXPECT_EQ(read_bytes(path), "new text");
}

} // namespace
} // namespace quirrel
