// play_records.h: the play timer of the puzzle on the cube and the record of games behind the statistics:
// what the game controller tells them (launch, continue, hints, checks, solve, save) and their two files.
#pragma once

#include <functional>
#include <string>

#include "records/game_record.h"
#include "records/statistics.h"

class PlayRecords {
public:
    static constexpr const char* FILENAME_RECORD = "gamerecord.json";
    static constexpr const char* FILENAME_TIMER = "puzzletimer.json";

    // Reads both files. A damaged file never stops the game: the store sets it aside (falling back to its
    // backup when that reads) and the returned text tells the player; empty when all was well.
    // The timer file is believed only when written with the saved record on disk, whose SaveFingerprint is
    // `savedFingerprint` (or, from an older build, carrying none).
    std::string Load(const std::string& savedFingerprint);

    // Gives the record's ungraded library games their grade, `gradeOf(puzzle number)`, -1 where it is
    // still not known (the record of an older version kept none).
    void GradeLibraryGames(const std::function<int(int)>& gradeOf);

    // A library puzzle was put on the cube: a new game in the record, its timer at zero. A puzzle made on
    // the device has no number (-1) and its link text ("daily=2026-12-24") as its origin. `difficulty` is
    // the hint level; `grade` the puzzle's (-1: not known).
    void PuzzleLaunched(int puzzle, int difficulty, const std::string& origin = "library", int grade = -1);
    // The saved puzzle was put back on the cube: its game and time carry on. A saved game that the record
    // no longer holds (statistics reset, damaged file, an older version's save) becomes a new entry that
    // keeps whatever time the timer file still knows.
    void PuzzleContinued(int puzzle, int difficulty, const std::string& origin = "library", int grade = -1);
    // Seconds of play to add; the caller passes them only while the puzzle is on screen and in play.
    void Advance(double seconds);
    void HintGiven();
    void MistakesChecked();

    struct Solve {
        double seconds = 0;
        StatisticsKey key;
        bool best = false;  // faster than every earlier solve at this grade and hint level, or the first
    };
    // The puzzle on the cube is solved: the timer stops and the record is written at once. Asking again
    // (the completion message shows again on a later digit) gives the same answer and records nothing.
    Solve PuzzleSolved();

    // Writes the timer file before the saved record, tagged with the fingerprint of the record about to be
    // written; the file in place stays as the backup when it belongs to the record on disk. Empty on
    // success, else why it failed.
    std::string SaveTimer(int savedPuzzle, const std::string& fingerprint, const std::string& onDiskFingerprint);
    // Writes the record of games; called with every save of the game.
    std::string Save();
    // Forgets every game (ids are not reused) and writes the empty record.
    std::string ResetStatistics();

    bool HasGame() const { return current_ != 0; }
    double PlaySeconds() const { return seconds_; }
    const GameRecord& Record() const { return record_; }
    DifficultyStatistics Statistics(const StatisticsKey& key) const;
    // The key of the game on the cube; ungraded at no extra hints when there is none.
    StatisticsKey CurrentKey() const;

private:
    PlayedGame* Current() { return record_.Find(current_); }
    void StartEntry(int puzzle, int difficulty, const std::string& origin, int grade, double seconds);
    std::string WriteRecord();

    GameRecord record_;
    PlayTimerData timer_;   // as last read or written
    int current_ = 0;       // id of the game on the cube; 0 when none
    double seconds_ = 0;
    bool solved_ = false;
    Solve solve_;
};
