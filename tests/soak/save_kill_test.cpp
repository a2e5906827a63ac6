// save_kill_test.cpp: the whole game killed at random moments while it saves. A child process plays the
// real game on the headless host: it continues the saved game (or starts one), enters digits through the
// key table and saves after each, by the pause every back end sends when the game is left or by the
// in-game menu's "Save and exit" and Continue. The parent kills it (SIGKILL) around its saves and checks
// that the save file always loads, holds a whole cube, and is the last finished save or the one in
// flight: nothing is lost beyond the move being saved. The store's own kill test is in
// tests/game/save_crash_safety_test.cpp; this one goes through the game's own save path and start-up.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/storage.h"
#include "tests/game/play_session.h"
#include "tests/soak/invariants.h"
#include "tests/soak/soak_options.h"

namespace {

using Clock = std::chrono::steady_clock;
using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;

// What the child tells the parent, each message in one write (atomic on a pipe below 4 KiB).
enum Report : char { kSaveBegins = 'B', kSaveEnded = 'E' };

void Send(int fd, Report kind, const std::string& puzzle)
{
    std::string message(1, char(kind));
    const uint32_t length = uint32_t(puzzle.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message += puzzle;
    if (write(fd, message.data(), message.size()) != ssize_t(message.size())) _exit(3);
}

// The child's ways of failing, as exit codes the parent explains.
enum ChildExit { kNoGame = 10, kNoPuzzle = 11, kContinueDiffers = 12, kSaveAndExitLost = 13, kButtonMissing = 14 };

std::string ExplainExit(int code)
{
    switch (code) {
        case kNoGame: return "the game did not start";
        case kNoPuzzle: return "no puzzle could be started or continued";
        case kContinueDiffers: return "the continued game is not the saved one";
        case kSaveAndExitLost: return "Save and exit, then Continue, did not give back the game";
        case kButtonMissing: return "a button of the game's menus could not be pressed";
        default: return "exit code " + std::to_string(code);
    }
}

std::string SavedPuzzle()
{
    SerializablePuzzleGameData record;
    const auto text = host::ReadTextFile(host::DataFolder() + "/puzzledata.json");
    return text && ReadGameDataText(*text, record) ? record.puzzleString : std::string();
}

void Press(play_test::PlaySession& s, const std::string& button)
{
    if (!s.Press(button)) _exit(kButtonMissing);
}

// The child: plays and saves until it is killed.
[[noreturn]] void PlayAndSave(uint64_t seed, int reportFd)
{
    std::mt19937_64 rng(seed);
    play_test::PlaySession s(1080, 1920);
    if (s.game == nullptr || s.cube == nullptr) _exit(kNoGame);
    if (s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle")) {
        Press(s, "ContinuePuzzle");
        if (s.cube->CreatePuzzleSaveGameString() != SavedPuzzle()) _exit(kContinueDiffers);
    } else {
        Press(s, "NewGameButton");
        Press(s, "StartPuzzleButton");
        if (s.Shown("GameInstructionsPanel")) Press(s, "InstructionsCloseButton");
    }
    if (s.Shown("MainMenuPanel") || s.Shown("MessageBoxPanel")) _exit(kNoPuzzle);

    std::vector<PuzzleElement*> open;
    for (int i = 0; i < PuzzleCubeController::TOTAL_ELEMENTS; ++i) {
        if (!s.CellAt(i)->isHint()) open.push_back(s.CellAt(i));
    }
    host::HeadlessHost& host = s.App();
    while (true) {
        s.cube->selectElement(open[rng() % open.size()]);
        host.PressKey(std::to_string(1 + rng() % 9));
        const std::string expected = s.cube->CreatePuzzleSaveGameString();
        Send(reportFd, kSaveBegins, expected);
        if (rng() % 4 != 0) {
            host.Pause(true);  // the save of a game that is left
            host.Pause(false);
        } else {
            Press(s, "MenuButton");
            Press(s, "SaveAndExitButton");
            Press(s, "ContinuePuzzle");
            if (s.cube->CreatePuzzleSaveGameString() != expected) _exit(kSaveAndExitLost);
        }
        Send(reportFd, kSaveEnded, expected);
    }
}

// Reads the child's reports; false at the end of the pipe or when nothing comes within `timeout`.
struct Reader {
    int fd;
    std::string buffer;

    bool Next(Report& kind, std::string& puzzle, std::chrono::milliseconds timeout)
    {
        const auto until = Clock::now() + timeout;
        while (true) {
            if (buffer.size() >= 5) {
                uint32_t length = 0;
                std::memcpy(&length, buffer.data() + 1, sizeof length);
                if (buffer.size() >= 5 + length) {
                    kind = Report(buffer[0]);
                    puzzle = buffer.substr(5, length);
                    buffer.erase(0, 5 + length);
                    return true;
                }
            }
            // What is already in the pipe is read even when no time is left.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, int(std::max<long>(0, long(left.count())))) <= 0) return false;
            char chunk[8192];
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, size_t(n));
        }
    }
};

struct Figures {
    int kills = 0;
    int killsInFlight = 0;    // kills between a save's start and its report of the end
    int inFlightFoundNew = 0;  // of those, the save file already held the new game
    long savesFinished = 0;
    int midWrite = 0;         // kills that left the save's temporary file: the write itself was cut
    int lost = 0;             // the save file held neither the last finished save nor the one in flight
    int unreadable = 0;       // a save file or backup that did not load as a whole cube
};

TEST(SaveKill, GameKilledAtRandomMomentsOfItsSavesLosesNothingButTheMoveInFlight)
{
    const soak::Options& options = soak::CommandLine();
    const uint64_t seed = options.seed.value_or(std::random_device{}());
    const int kills = options.kills > 0 ? options.kills : 30;
    std::cout << "kill test seed " << seed << " (rerun: build/asan/tests/tests_soak --gtest_filter=SaveKill.* --seed "
              << seed << " --kills " << kills << ")\n";
    std::mt19937_64 rng(seed);
    play_test::GameFolders folders(3);

    Figures f;
    std::optional<std::string> known;  // the game on disk as the last round left it
    double saveMicros = 2000;          // a save's length as the reports show it, refined as they come
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const uint64_t childSeed = rng();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayAndSave(childSeed, fds[1]);
        }
        close(fds[1]);
        Reader reader{fds[0], {}};

        // Let one to four saves begin, then kill within about a save's length of the last start.
        std::optional<std::string> lastEnded, inFlight;
        const int starts = 1 + int(rng() % 4);
        int started = 0;
        Report kind{};
        std::string puzzle;
        auto begun = Clock::now();
        while (started < starts && reader.Next(kind, puzzle, std::chrono::seconds(30))) {
            if (kind == kSaveBegins) {
                ++started;
                inFlight = puzzle;
                begun = Clock::now();
            } else {
                lastEnded = puzzle;
                inFlight.reset();
                ++f.savesFinished;
                saveMicros = 0.8 * saveMicros +
                             0.2 * double(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun).count());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(long(std::uniform_real_distribution<double>(0, 1.3 * saveMicros)(rng))));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ++f.kills;
        while (reader.Next(kind, puzzle, std::chrono::milliseconds(0))) {
            if (kind == kSaveBegins) {
                inFlight = puzzle;
            } else {
                lastEnded = puzzle;
                inFlight.reset();
                ++f.savesFinished;
            }
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself: "
                                         << (WIFEXITED(status) ? ExplainExit(WEXITSTATUS(status)) : "status " + std::to_string(status));
        ASSERT_GT(started, 0) << "the game never began a save";

        // What must be on disk: the last finished save (or the previous round's game), or the one in flight.
        const std::optional<std::string> before = lastEnded ? lastEnded : known;
        const std::string save = folders.SaveFile();
        if (host::FileExists(save + ".tmp") || host::FileExists(save + ".bak.tmp")) ++f.midWrite;
        for (const std::string& path : {save, save + ".bak"}) {
            if (!host::FileExists(path)) continue;
            const std::string fault = soak::SavedTextFault(host::ReadTextFile(path).value_or(""));
            if (!fault.empty()) ++f.unreadable;
            EXPECT_EQ(fault, "") << path;
        }
        const auto loaded = Store::LoadGameData("puzzledata.json");
        EXPECT_TRUE(loaded.setAside.empty() && !loaded.fromBackup) << "the save file could not be read";
        const std::optional<std::string> found = loaded.record ? std::optional(loaded.record->puzzleString) : std::nullopt;
        const bool asBefore = found == before;
        const bool asInFlight = inFlight && found == inFlight;
        if (!asBefore && !asInFlight) ++f.lost;
        EXPECT_TRUE(asBefore || asInFlight) << "the save file holds neither the last finished save nor the one in flight"
                                            << "\nfound:     " << found.value_or("(no saved game)")
                                            << "\nfinished:  " << before.value_or("(none)")
                                            << "\nin flight: " << inFlight.value_or("(none)");
        if (inFlight) {
            ++f.killsInFlight;
            if (asInFlight && !asBefore) ++f.inFlightFoundNew;
        }
        known = found;
        if (::testing::Test::HasFatalFailure() || f.lost + f.unreadable > 0) break;
    }
    std::cout << "kills " << f.kills << ", of them during a save " << f.killsInFlight << " (the new save already in place "
              << f.inFlightFoundNew << ", the previous one " << f.killsInFlight - f.inFlightFoundNew
              << ", a temporary file left behind " << f.midWrite << "); saves finished "
              << f.savesFinished << "; games lost " << f.lost << "; unreadable files " << f.unreadable << "\n";
    RecordProperty("kills", f.kills);
    EXPECT_GT(f.savesFinished, 0);
}

}  // namespace
