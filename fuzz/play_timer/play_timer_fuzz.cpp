// play_timer_fuzz.cpp: any bytes as puzzletimer.json. The store gives the file's timer or the backup's;
// the time it gives is a finite, non-negative number of seconds that shows as a clock.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/store_fuzz.h"
#include "records/game_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using store_fuzz::Require;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PlayTimerData backup;
    backup.game = 4;
    backup.puzzle = 17;
    backup.seconds = 125.5;
    const auto [timer, fromFile] = store_fuzz::LoadThroughStore("puzzletimer.json", bytes, backup);
    (void)fromFile;
    Require(std::isfinite(timer.seconds) && timer.seconds >= 0, "a time of play");
    Require(!FormatPlayTime(timer.seconds).empty(), "the time shows");
    return 0;
}
