// store_bench.cpp: the time to load the last puzzle of a 9,999-puzzle library (read and parse included) and
// the time of one save of the game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/puzzle_library.h"
#include "game/user_game_data.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/xml.h"

namespace {

// LibraryFolder demands at least this many puzzles before it accepts the shipped library, and
// SyntheticLibrary writes exactly this many. The count in the synthetic header and the index 9998
// used below are written out separately, so a new size has to be carried to them by hand.
constexpr int kLibrarySize = 9999;

std::string MakeScratchFolder()
{
    // mkdtemp overwrites the six X characters in place, so it needs this writable string; the
    // finished path is then returned. Each call makes a new folder, which the caller has to
    // remove.
    std::string pattern = (std::filesystem::temp_directory_path() / "hexalume-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// A library laid out like the shipped one: 9,999 puzzles of 486 letters and digits with attributes.
std::string SyntheticLibrary()
{
    // A fixed seed gives the same text on each run, so timings can be compared between runs.
    std::mt19937 rng(7);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<puzzles count=\"9999\">\n";
    for (int p = 0; p < kLibrarySize; ++p) {
        xml += "<puzzle grade=\"2.1\" label=\"Medium\" score=\"3000\">";
        for (int c = 0; c < 486; ++c) {
            const int digit = int(rng() % 9);
            // A digit of 4 becomes 'E' about one time in three and '5' otherwise; the range 0 to 8
            // covers 'A' to 'I' and '1' to '9'.
            xml += char(rng() % 3 == 0 ? 'A' + digit : '1' + digit);
        }
        xml += "</puzzle>\n";
    }
    return xml + "</puzzles>\n";
}

// The shipped library when it is there and complete, else a synthetic one in a scratch folder.
const std::string& LibraryFolder()
{
    // The lambda runs once, on the first call. It points the resource folder at the shipped
    // library to probe it, so a caller must set the folder to the returned path afterwards.
    static const std::string folder = [] {
        const std::string shipped = HEXALUME_RESOURCES;
        host::SetResourceFolder(shipped);
        if (const auto text = host::LoadTextResource(PUZZLE_LIBRARY_RESOURCE)) {
            const auto puzzles = host::XmlElementTexts(*text, "puzzle");
            if (puzzles && puzzles->size() >= size_t(kLibrarySize)) return shipped;
        }
        // Static, so that the exit handler can name it without a capture. It is constructed before
        // the handler is registered, hence still alive when the handler runs.
        static const std::string scratch = MakeScratchFolder();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(scratch + "/" + PUZZLE_LIBRARY_RESOURCE + ".xml") << SyntheticLibrary();
        std::atexit([] { std::filesystem::remove_all(scratch); });
        return scratch;
    }();
    return folder;
}

void BM_LoadLibraryPuzzle9998(benchmark::State& state)
{
    // Choosing or generating the library happens before the loop and stays out of the measured
    // time.
    host::SetResourceFolder(LibraryFolder());
    state.SetLabel(LibraryFolder() == HEXALUME_RESOURCES ? "shipped library" : "synthetic library");
    for (auto _ : state) {
        LibraryPuzzle puzzle = LoadLibraryPuzzle(9998);
        if (!puzzle.ok) state.SkipWithError(puzzle.reason.c_str());
        benchmark::DoNotOptimize(puzzle.puzzleString.data());
    }
}
BENCHMARK(BM_LoadLibraryPuzzle9998)->Unit(benchmark::kMillisecond);

SerializablePuzzleGameData PlayedGame()
{
    SerializablePuzzleGameData data;
    data.currentPuzzleDifficulty = 1;
    data.currentPuzzle = 9998;
    data.isPuzzleComplete = false;
    data.isFirstPlay = false;
    // Each three steps add 8 + 1 + 1 characters, so 486 steps make a string of 1,620.
    for (int i = 0; i < 486; ++i) data.puzzleString += i % 3 == 0 ? "00512340" : i % 3 == 1 ? "B" : "7";
    data.numberOfPlays = 40;
    for (int i = 0; i < 50; ++i) data.alreadyPlayedList.push_back(i * 13);
    return data;
}

void BM_SaveGame(benchmark::State& state)
{
    host::SetDataFolder(MakeScratchFolder());
    SerializablePuzzleGameData data = PlayedGame();
    using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;
    for (auto _ : state) {
        // Changing one field makes the data differ from one save to the next.
        ++data.numberOfPlays;
        if (!Store::SaveGameData("puzzledata.json", data).ok) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(host::DataFolder());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state)
{
    host::SetDataFolder(MakeScratchFolder());
    using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;
    // One save before the timed loop gives each load a file to read.
    Store::SaveGameData("puzzledata.json", PlayedGame());
    for (auto _ : state) {
        auto loaded = Store::LoadGameData("puzzledata.json");
        benchmark::DoNotOptimize(loaded.record);
    }
    std::filesystem::remove_all(host::DataFolder());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
