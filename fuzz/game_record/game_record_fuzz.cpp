// game_record_fuzz.cpp: any bytes as the game record file and as the play timer file. A text the reader
// accepts must give a record that its own text reads back to the same text (the first write may round
// times to the millisecond and fold games past the cap, never more), within the cap, and whose statistics
// can be worked out at every difficulty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/game_record.h"
#include "records/statistics.h"

namespace {

void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "game record property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GameRecord record;
    if (ReadGameDataText(bytes, record)) {
        Require(record.games.size() <= GameRecord::kDetailedGames, "the cap holds");
        for (const PlayedGame& g : record.games) Require(g.id < record.nextId, "ids stay below the counter");
        const std::string text = WriteGameDataText(record);
        GameRecord again;
        Require(ReadGameDataText(text, again), "a record reads its own text");
        Require(WriteGameDataText(again) == text, "the text is a fixed point");
        // A new game gets an id no other game has, and the cap still holds.
        PlayedGame next;
        next.started = "2026-01-01";
        const int id = again.Add(next).id;
        int sharing = 0;
        for (const PlayedGame& g : again.games) sharing += g.id == id ? 1 : 0;
        Require(sharing == 1 && again.games.size() <= GameRecord::kDetailedGames, "a new game's id is its own");
        for (const StatisticsKey& key : StatisticsPages(again)) {
            const DifficultyStatistics s = ComputeStatistics(again, key, 20000);
            Require(s.solved <= s.started, "no more solved than started");
            Require(s.recentSolveSeconds.size() <= DifficultyStatistics::kChartGames, "the chart's length");
        }
    }
    PlayTimerData timer;
    if (ReadGameDataText(bytes, timer)) {
        PlayTimerData again;
        const std::string text = WriteGameDataText(timer);
        Require(ReadGameDataText(text, again) && WriteGameDataText(again) == text, "the timer reads its own text");
    }
    return 0;
}
