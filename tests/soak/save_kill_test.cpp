// save_kill_test.cpp: the whole game killed at random moments while it saves. A child process plays the
// real game on the headless host: it continues the saved game or starts a library, daily or new puzzle,
// enters digits through the key table, undoes, changes a setting, and saves after each step: by the pause
// every back end sends when the game is left, by the in-game menu's "Save and exit" and Continue, or by the
// save that follows a change after two seconds of play. The parent kills it (SIGKILL) around its saves and
// checks that the save file always loads, is the last finished save or the one in flight (nothing is lost
// beyond the step being saved), and that the files beside it agree with it: its origin names the puzzle
// that was saved, its undo history and timer were written for it. The store's own kill test is in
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/aids/undo_feature.h"
#include "game/origin_store.h"
#include "game/settings.h"
#include "game/sources/puzzle_sources.h"
#include "game/stats/play_statistics.h"
#include "game/undo_history.h"
#include "host/storage.h"
#include "records/game_record.h"
#include "records/puzzle_origin.h"
#include "tests/game/play_session.h"
#include "tests/soak/invariants.h"
#include "tests/soak/soak_options.h"

namespace {

using Clock = std::chrono::steady_clock;
using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;

// What a save must leave on disk: the cube, the link text of its puzzle's origin and its undo steps.
struct SavedGame {
    std::string puzzle;
    std::string origin;
    size_t undoSteps = 0;
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

std::string Encode(const SavedGame& g) { return g.puzzle + '\n' + g.origin + '\n' + std::to_string(g.undoSteps); }

SavedGame Decode(const std::string& text)
{
    SavedGame g;
    std::istringstream in(text);
    std::string steps;
    std::getline(in, g.puzzle);
    std::getline(in, g.origin);
    std::getline(in, steps);
    g.undoSteps = size_t(std::stoul(steps));
    return g;
}

std::string Describe(const std::optional<SavedGame>& g)
{
    return g ? g->origin + " with " + std::to_string(g->undoSteps) + " undo steps: " + g->puzzle : "(none)";
}

// What the child tells the parent, each message in one write (atomic on a pipe below 4 KiB).
enum Report : char { kSaveBegins = 'B', kSaveEnded = 'E' };

void Send(int fd, Report kind, const std::string& payload)
{
    std::string message(1, char(kind));
    const uint32_t length = uint32_t(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message += payload;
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

SavedGame GameOnCube(play_test::PlaySession& s)
{
    return {s.cube->CreatePuzzleSaveGameString(), origin::LinkText(s.Find<PuzzleSources>().PlayingOrigin()),
            s.Find<UndoFeature>().History().Steps().size()};
}

// From the main menu: a library puzzle, today's daily or a new puzzle of the first two grades.
void StartPuzzle(play_test::PlaySession& s, std::mt19937_64& rng)
{
    const int kind = int(rng() % 3);
    if (kind == 1) {
        Press(s, "DailyPuzzleButton");
    } else {
        Press(s, "NewGameButton");
        if (kind == 2) {
            for (int i = 0, presses = 1 + int(rng() % 2); i < presses; ++i) Press(s, "GradeRightButton");
        }
        Press(s, "StartPuzzleButton");
    }
    for (int i = 0; i < 20000 && s.Find<PuzzleSources>().MakingPuzzle(); ++i) s.Step();
    if (s.Shown("GameInstructionsPanel")) Press(s, "InstructionsCloseButton");
    // Today's daily already solved: its notice, then a library puzzle.
    if (s.Shown("MessageBoxPanel")) {
        Press(s, "MessageBoxOkButton");
        if (s.Shown("MainMenuPanel")) {
            Press(s, "NewGameButton");
            Press(s, "StartPuzzleButton");
            if (s.Shown("GameInstructionsPanel")) Press(s, "InstructionsCloseButton");
        }
    }
    if (s.Shown("MainMenuPanel") || s.Shown("MessageBoxPanel")) _exit(kNoPuzzle);
}

std::vector<PuzzleElement*> OpenCells(play_test::PlaySession& s)
{
    std::vector<PuzzleElement*> open;
    for (int i = 0; i < PuzzleCubeController::TOTAL_ELEMENTS; ++i) {
        if (!s.CellAt(i)->isHint()) open.push_back(s.CellAt(i));
    }
    return open;
}

// The child: plays and saves until it is killed.
[[noreturn]] void PlayAndSave(uint64_t seed, int reportFd)
{
    std::mt19937_64 rng(seed);
    // Dailies of a few days, so that a daily is sometimes new and sometimes the one in progress.
    const std::int64_t today = 20811 + std::int64_t(rng() % 4);
    origin::SetTodaySource([today] { return today; });
    play_test::PlaySession s(1080, 1920);
    if (s.game == nullptr || s.cube == nullptr) _exit(kNoGame);
    if (s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle") && rng() % 4 != 0) {
        Press(s, "ContinuePuzzle");
        if (s.cube->CreatePuzzleSaveGameString() != SavedPuzzle()) _exit(kContinueDiffers);
    } else {
        StartPuzzle(s, rng);
    }
    std::vector<PuzzleElement*> open = OpenCells(s);
    host::HeadlessHost& host = s.App();
    while (true) {
        const int step = int(rng() % 12);
        bool saveAndContinue = false;
        if (step == 0) {
            // Another puzzle: the game on the cube is saved as it is left, then the next one starts.
            Send(reportFd, kSaveBegins, Encode(GameOnCube(s)));
            Press(s, "MenuButton");
            Press(s, "SaveAndExitButton");
            Send(reportFd, kSaveEnded, Encode(GameOnCube(s)));
            StartPuzzle(s, rng);
            open = OpenCells(s);
        } else if (step == 1) {
            Press(s, "UndoButton");
        } else if (step == 2) {
            Press(s, "MenuButton");
            Press(s, "SettingsMenuButton");
            Press(s, "ThemeButton");
            Press(s, "SettingsCloseButton");
            saveAndContinue = true;  // the in-game menu is up again: left by "Save and exit"
        }
        if (!saveAndContinue) {
            s.cube->selectElement(open[rng() % open.size()]);
            host.PressKey(std::to_string(1 + rng() % 9));
        }
        if (s.Shown("MessageBoxPanel")) Press(s, "MessageBoxOkButton");  // a cube completed
        const SavedGame expected = GameOnCube(s);
        Send(reportFd, kSaveBegins, Encode(expected));
        const int way = saveAndContinue ? 1 : int(rng() % 3);
        if (way == 0) {
            host.Pause(true);  // the save of a game that is left
            host.Pause(false);
        } else if (way == 1) {
            if (!saveAndContinue) Press(s, "MenuButton");
            Press(s, "SaveAndExitButton");
            Press(s, "ContinuePuzzle");
            if (s.cube->CreatePuzzleSaveGameString() != expected.puzzle) _exit(kSaveAndExitLost);
        } else {
            host.StepFor(2.5f);  // the save that follows a change
        }
        Send(reportFd, kSaveEnded, Encode(expected));
    }
}

// Reads the child's reports; false at the end of the pipe or when nothing comes within `timeout`.
struct Reader {
    int fd;
    std::string buffer;

    bool Next(Report& kind, std::string& payload, std::chrono::milliseconds timeout)
    {
        const auto until = Clock::now() + timeout;
        while (true) {
            if (buffer.size() >= 5) {
                uint32_t length = 0;
                std::memcpy(&length, buffer.data() + 1, sizeof length);
                if (buffer.size() >= 5 + length) {
                    kind = Report(buffer[0]);
                    payload = buffer.substr(5, length);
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
    int killsInFlight = 0;     // kills between a save's start and its report of the end
    int inFlightFoundNew = 0;  // of those, the save file already held the new game
    long savesFinished = 0;
    int midWrite = 0;          // kills that left the save's temporary file: the write itself was cut
    int lost = 0;              // the save file held neither the last finished save nor the one in flight
    int unreadable = 0;        // a save file, its backup or the settings that did not load
    int disagreeing = 0;       // the undo history or the timer on disk was not written for the saved record
    int wrongOrigin = 0;       // the saved record's origin, as the next start reads it, is not its puzzle's
    int library = 0, daily = 0, made = 0;  // kills by the kind of the puzzle saved
};

// The saved game as the next start reads it from disk, with the files beside it; counts what disagrees.
std::optional<SavedGame> ReadBack(Figures& f, std::string& why)
{
    const auto loaded = Store::LoadGameData("puzzledata.json", HoldsAGame);
    if (!loaded.setAside.empty() || loaded.fromBackup) why += "the save file could not be read; ";
    if (!loaded.record) return std::nullopt;
    const SerializablePuzzleGameData& record = *loaded.record;
    const std::string fingerprint = SaveFingerprint(record);
    const OriginLoad origin = LoadOriginRecord(fingerprint);
    const auto o = SavedGameOrigin(origin.record, record);
    SavedGame found{record.puzzleString, o ? origin::LinkText(*o) : std::string(), 0};
    const auto undo = Quorvane::UserData::UserGameData<UndoHistoryRecord>::LoadBelonging(
        "undohistory.json", [&fingerprint](const UndoHistoryRecord& r) { return r.forSave == fingerprint; });
    const auto timer = Quorvane::UserData::UserGameData<PlayTimerData>::LoadBelonging(
        "puzzletimer.json", [&fingerprint](const PlayTimerData& t) { return t.forSave == fingerprint; });
    bool agree = origin.notice.empty() && undo.setAside.empty() && timer.setAside.empty();
    if (!undo.record || !HistoryFitsCube(*undo.record, record.puzzleString)) {
        agree = false;
        why += "no undo history written for the saved record fits it; ";
    } else {
        found.undoSteps = undo.record->steps.size();
    }
    if (!timer.record) {
        agree = false;
        why += "no timer written for the saved record; ";
    }
    if (!agree) ++f.disagreeing;
    return found;
}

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
    std::optional<SavedGame> known;  // the game on disk as the last round left it
    double saveMicros = 2000;        // a save's length as the reports show it, refined as they come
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
        std::optional<SavedGame> lastEnded, inFlight;
        const int starts = 1 + int(rng() % 4);
        int started = 0;
        Report kind{};
        std::string payload;
        auto begun = Clock::now();
        while (started < starts && reader.Next(kind, payload, std::chrono::seconds(60))) {
            if (kind == kSaveBegins) {
                ++started;
                inFlight = Decode(payload);
                begun = Clock::now();
            } else {
                lastEnded = Decode(payload);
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
        while (reader.Next(kind, payload, std::chrono::milliseconds(0))) {
            if (kind == kSaveBegins) {
                inFlight = Decode(payload);
            } else {
                lastEnded = Decode(payload);
                inFlight.reset();
                ++f.savesFinished;
            }
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself: "
                                         << (WIFEXITED(status) ? ExplainExit(WEXITSTATUS(status)) : "status " + std::to_string(status));
        ASSERT_GT(started, 0) << "the game never began a save";

        // What must be on disk: the last finished save (or the previous round's game), or the one in flight.
        const std::optional<SavedGame> before = lastEnded ? lastEnded : known;
        const std::string save = folders.SaveFile();
        if (host::FileExists(save + ".tmp") || host::FileExists(save + ".bak.tmp")) ++f.midWrite;
        for (const std::string& path : {save, save + ".bak"}) {
            if (!host::FileExists(path)) continue;
            const std::string fault = soak::SavedTextFault(host::ReadTextFile(path).value_or(""));
            if (!fault.empty()) ++f.unreadable;
            EXPECT_EQ(fault, "") << path;
        }
        if (const auto settings = host::ReadTextFile(host::DataFolder() + "/settings.json")) {
            GameSettings read;
            if (!ReadGameDataText(*settings, read)) ++f.unreadable;
            EXPECT_TRUE(ReadGameDataText(*settings, read)) << "the settings file does not read";
        }
        std::string why;
        const int disagreeingBefore = f.disagreeing;
        const std::optional<SavedGame> found = ReadBack(f, why);
        EXPECT_EQ(f.disagreeing, disagreeingBefore) << why;
        const auto same = [&found](const std::optional<SavedGame>& g) { return found && g && found->puzzle == g->puzzle; };
        const bool asBefore = same(before) || (!found && !before);
        const bool asInFlight = same(inFlight);
        if (!asBefore && !asInFlight) ++f.lost;
        EXPECT_TRUE(asBefore || asInFlight) << "the save file holds neither the last finished save nor the one in flight"
                                            << "\nfound:     " << Describe(found) << "\nfinished:  " << Describe(before)
                                            << "\nin flight: " << Describe(inFlight);
        // The origin and undo history the next start reads are those of the game that was saved.
        const std::optional<SavedGame>& expected = asInFlight && !(asBefore && *found == *before) ? inFlight : before;
        if (found && expected && asBefore + asInFlight > 0) {
            const bool originRight = found->origin == expected->origin;
            if (!originRight) ++f.wrongOrigin;
            EXPECT_TRUE(originRight) << "continued as " << found->origin << ", saved as " << expected->origin;
            const bool undoRight = found->undoSteps == expected->undoSteps || (same(before) && same(inFlight));
            if (!undoRight) ++f.disagreeing;
            EXPECT_TRUE(undoRight) << "undo steps on disk " << found->undoSteps << ", saved " << expected->undoSteps;
        }
        if (found) {
            const std::string& o = found->origin;
            ++(o.rfind("daily=", 0) == 0 ? f.daily : o.rfind("seed=", 0) == 0 ? f.made : f.library);
        }
        if (inFlight) {
            ++f.killsInFlight;
            if (asInFlight && !asBefore) ++f.inFlightFoundNew;
        }
        known = found;
        if (::testing::Test::HasFatalFailure() || f.lost + f.unreadable + f.disagreeing + f.wrongOrigin > 0) break;
    }
    std::cout << "kills " << f.kills << " (saved puzzle: library " << f.library << ", daily " << f.daily << ", new "
              << f.made << "), of them during a save " << f.killsInFlight << " (the new save already in place "
              << f.inFlightFoundNew << ", the previous one " << f.killsInFlight - f.inFlightFoundNew
              << ", a temporary file left behind " << f.midWrite << "); saves finished " << f.savesFinished
              << "; games lost " << f.lost << "; disagreeing file sets " << f.disagreeing << "; wrong origins "
              << f.wrongOrigin << "; unreadable files " << f.unreadable << "\n";
    RecordProperty("kills", f.kills);
    EXPECT_GT(f.savesFinished, 0);
}

}  // namespace
