// save_crash_safety_test.cpp: a process killed at any moment of a save leaves a readable saved game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/game/data_folder_fixture.h"
#include "tests/support/test_seed.h"

namespace {

using game_test::DataFolderTest;
using game_test::kFileName;
using game_test::Store;

// Save number n: its count and a string whose content and length both depend on n, so that a file mixing
// two saves or cut short would not pass for either. The string stays a readable cube (an open cell's
// solution changes, and the reader ignores what follows the last cell), as every save the game writes is.
SerializablePuzzleGameData SaveNumber(int n)
{
    SerializablePuzzleGameData data = game_test::PlayedRecord();
    data.numberOfPlays = n;
    data.currentPuzzle = n % 9999;
    data.puzzleString[1] = char('1' + n % 9);
    data.puzzleString += std::string(size_t(n % 97), 'A' + n % 9);
    return data;
}

// The child saves numbers from `first` on and reports each finished save through the pipe; it never returns.
[[noreturn]] void SaveForever(int first, int reportFd)
{
    for (int n = first;; ++n) {
        if (!Store::SaveGameData(kFileName, SaveNumber(n)).ok) _exit(2);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

using SaveCrashSafety = DataFolderTest;

TEST_F(SaveCrashSafety, KillAtAnyMomentLeavesTheLastOrTheInFlightSave)
{
    const unsigned seed = testing_support::TestSeed("kill moments");
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Kill moments spread over a few saves' time, measured here so that a slow disk still sees saves finish.
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(Store::SaveGameData(kFileName, SaveNumber(0)).ok);
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 4;
    std::filesystem::remove(SavePath());
    std::filesystem::remove(BackupPath());
    std::uniform_int_distribution<long> pauseMicros(0, 3 * perSave.count() + 500);

    int known = -1;  // the save known to be on disk; -1 before the first
    int killsMidSave = 0;
    for (int round = 0; round < 120; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(known + 1, fds[1]);
        }
        close(fds[1]);
        usleep(useconds_t(pauseMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        int lastReported = known;
        int n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
        close(fds[0]);

        const auto loaded = Store::LoadGameData(kFileName);
        ASSERT_TRUE(loaded.setAside.empty()) << "round " << round;
        if (!loaded.record) {
            // Only possible while no save has finished yet.
            ASSERT_EQ(lastReported, -1) << "round " << round;
            continue;
        }
        const int got = loaded.record->numberOfPlays;
        ASSERT_TRUE(got == lastReported || got == lastReported + 1)
            << "round " << round << ": loaded save " << got << ", last finished " << lastReported;
        ASSERT_EQ(*loaded.record, SaveNumber(got)) << "round " << round;
        if (got != lastReported) ++killsMidSave;

        // The backup, when there is one, is an earlier whole save.
        if (host::FileExists(BackupPath())) {
            SerializablePuzzleGameData backup;
            ASSERT_TRUE(ReadGameDataText(ReadRaw(BackupPath()), backup)) << "round " << round;
            EXPECT_LE(backup.numberOfPlays, got);  // equal when the kill fell between link and rename
            EXPECT_EQ(backup, SaveNumber(backup.numberOfPlays));
        }
        known = got;
    }
    // No save was ever taken for a damaged one and moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    }
    // Informational: how often the kill fell after the rename but before the report.
    RecordProperty("kills_after_rename", killsMidSave);
    EXPECT_GT(known, 0) << "no save ever finished";
}

}  // namespace
