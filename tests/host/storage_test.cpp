// storage_test.cpp: what the file layer does with whatever sits at a name: links, FIFOs, devices, folders
// and huge files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "host/storage.h"
#include "tests/support/temp_folder.h"

namespace {

using host::ReadProblem;

void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadRaw(const std::string& path) { return host::ReadTextFile(path).value_or("<unreadable>"); }

bool IsLink(const std::string& path) { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)); }

class StorageFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }
    testing_support::TempFolder folder_;
};

// Nothing at a name can make a read block, read without bound or crash; each answer says why.
TEST_F(StorageFiles, ReadsOnlyRegularFilesWithinTheLimit)
{
    const std::string fifo = Path("fifo"), folder = Path("folder"), device = Path("device"), sparse = Path("sparse");
    const std::string atLimit = Path("at-limit"), overLimit = Path("over-limit"), linked = Path("linked");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    // A 3 GB file that takes no disk: read whole, it would exhaust the memory.
    WriteRaw(sparse, "");
    ASSERT_EQ(truncate(sparse.c_str(), off_t(3) << 30), 0);
    WriteRaw(atLimit, std::string(1000, 'x'));
    WriteRaw(overLimit, std::string(1001, 'x'));
    WriteRaw(Path("target"), "through the link");
    ASSERT_EQ(symlink(Path("target").c_str(), linked.c_str()), 0);

    struct Case {
        const char* name;
        std::string path;
        ReadProblem problem;
    };
    const Case cases[] = {
        {"missing", Path("nothing"), ReadProblem::Missing},
        {"a FIFO", fifo, ReadProblem::NotAFile},
        {"a folder", folder, ReadProblem::NotAFile},
        {"a link to a device", device, ReadProblem::NotAFile},
        {"a huge sparse file", sparse, ReadProblem::TooLarge},
        {"one byte over the limit", overLimit, ReadProblem::TooLarge},
        {"at the limit", atLimit, ReadProblem::None},
        {"a link to a regular file", linked, ReadProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host::FileText read = host::ReadTextFileOrProblem(c.path, 1000);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.text.has_value(), c.problem == ReadProblem::None);
    }
    EXPECT_EQ(host::ReadTextFileOrProblem(linked).text, "through the link");
    // The plain reader (resources, the origin file) refuses the same entries instead of blocking or
    // allocating what a folder or a device claims to hold.
    for (const std::string& path : {fifo, folder, device, sparse}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(host::ReadTextFile(path).has_value());
    }
    EXPECT_EQ(host::ReadTextFile(atLimit), std::string(1000, 'x'));
}

// The temporary names are created new: a link or a leftover there is replaced, never written through, and
// the saved file ends as a regular file.
TEST_F(StorageFiles, WritesNeverFollowALinkAtATemporaryName)
{
    struct Case {
        const char* name;
        const char* linkedName;  // the name that is a link to the victim
    };
    const Case cases[] = {
        {"the temporary file", "settings.json.tmp"},
        {"the backup's temporary file", "settings.json.bak.tmp"},
        {"the file itself", "settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        const std::string file = Path("settings.json"), victim = Path("victim");
        WriteRaw(victim, "someone else's file");
        if (std::string(c.linkedName) != "settings.json") WriteRaw(file, "old settings");
        ASSERT_EQ(symlink(victim.c_str(), Path(c.linkedName).c_str()), 0);

        ASSERT_TRUE(host::WriteFileAtomically(file, "new settings").ok);
        EXPECT_EQ(ReadRaw(victim), "someone else's file");
        EXPECT_FALSE(IsLink(file));
        EXPECT_EQ(ReadRaw(file), "new settings");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".tmp")));
        // The backup holds what was at the name, as a file of its own.
        EXPECT_FALSE(IsLink(file + ".bak"));
        if (std::string(c.linkedName) == "settings.json") {
            EXPECT_EQ(ReadRaw(file + ".bak"), "someone else's file");
        } else {
            EXPECT_EQ(ReadRaw(file + ".bak"), "old settings");
        }
        ASSERT_TRUE(host::WriteFileAtomically(file, "newer settings").ok);
        EXPECT_EQ(ReadRaw(victim), "someone else's file");
        EXPECT_EQ(ReadRaw(file + ".bak"), "new settings");
    }
}

TEST_F(StorageFiles, ALeftoverTemporaryFileIsReplacedAndAFolderThereFailsTheWrite)
{
    const std::string file = Path("puzzledata.json");
    WriteRaw(file + ".tmp", "a longer write cut off by a crash");
    ASSERT_TRUE(host::WriteFileAtomically(file, "saved").ok);
    EXPECT_EQ(ReadRaw(file), "saved");

    std::filesystem::create_directory(file + ".tmp");
    WriteRaw(file + ".tmp/inside", "kept");
    const host::WriteResult failed = host::WriteFileAtomically(file, "not saved");
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(ReadRaw(file), "saved");
    EXPECT_EQ(ReadRaw(file + ".tmp/inside"), "kept");
}

}  // namespace
