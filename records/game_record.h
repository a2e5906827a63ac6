// game_record.h: the record of every game played, kept beside the saved game in its own file, and the
// play timer's file that ties the saved puzzle to its time and its entry in the record.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

// What a game's statistics are kept under: the puzzle's grade and the hint level it was played at.
struct StatisticsKey {
    static constexpr int kUngraded = -1;  // a game whose puzzle's grade is not known
    static constexpr int kNoExtraHints = 3;
    int grade = kUngraded;               // origin::GradeName's grades, 0..4, or kUngraded
    int hintLevel = kNoExtraHints;       // the cube's DIFFICULTY values, 0..3
    friend auto operator<=>(const StatisticsKey&, const StatisticsKey&) = default;
};

// One launched puzzle.
struct PlayedGame {
    int id = 0;                        // unique within the record, never reused
    std::string origin = "library";    // where the puzzle came from
    int puzzle = -1;                   // 0-based library number; -1 when the origin has none
    int grade = StatisticsKey::kUngraded;  // the puzzle's grade
    int difficulty = 0;                // the hint level it was played at
    std::string started;               // local start date, "YYYY-MM-DD"
    double playSeconds = 0;            // time the puzzle was on screen and in play
    int hints = 0;
    int mistakeChecks = 0;             // times the player asked for the mistakes count
    bool solved = false;
    std::string solvedAt;              // local date and time of the solve, "YYYY-MM-DDTHH:MM:SS"; empty unsolved

    StatisticsKey Key() const { return {grade, difficulty}; }
    friend bool operator==(const PlayedGame&, const PlayedGame&) = default;
};

// What is kept of the games that no longer fit in detail, per grade and hint level. The days of their solves
// survive only as the longest run and the latest run, which is all the streaks need from them.
struct EarlierGames {
    int started = 0;
    int solved = 0;
    double bestSeconds = -1;           // -1: none solved
    int longestStreak = 0;             // days
    int lastStreakFirstDay = -1;       // day numbers of the latest run of solve days; -1 when none
    int lastStreakLastDay = -1;

    friend bool operator==(const EarlierGames&, const EarlierGames&) = default;
};

struct GameRecord {
    static constexpr int kGrades = 5;
    static constexpr int kHintLevels = 4;
    static constexpr size_t kDetailedGames = 1000;

    int nextId = 1;
    std::vector<PlayedGame> games;     // oldest first; at most kDetailedGames
    std::map<StatisticsKey, EarlierGames> earlier;

    // Appends a game with a fresh id and returns it. The oldest games beyond the cap are folded into
    // `earlier`; references returned before may then point elsewhere, so callers keep ids.
    PlayedGame& Add(PlayedGame game);
    PlayedGame* Find(int id);
    const PlayedGame* Find(int id) const;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The store's text form (one compact JSON object, version 2) and its reader. The reader refuses text that is
// not such an object, a member of the wrong type, a date that is not a real date, a grade or hint level
// outside their ranges or a negative time, so that a damaged file is set aside rather than half believed.
// It also reads the first version, which kept games by hint level alone: a game of a daily or seed puzzle
// takes the grade its link names, a library game stays ungraded until the game looks its grade up in the
// library (GradeLibraryGames), and the totals of folded games stay ungraded, under their hint level.
std::string WriteGameDataText(const GameRecord& record);
bool ReadGameDataText(const std::string& text, GameRecord& record);

// Gives the ungraded library games the grade `gradeOf(puzzle)` finds (-1: still not known); true when any
// game changed.
template <class GradeOf>
bool GradeLibraryGames(GameRecord& record, GradeOf gradeOf)
{
    bool changed = false;
    for (PlayedGame& g : record.games) {
        if (g.grade != StatisticsKey::kUngraded || g.origin != "library" || g.puzzle < 0) continue;
        const int grade = gradeOf(g.puzzle);
        if (grade < 0 || grade >= GameRecord::kGrades) continue;
        g.grade = grade;
        changed = true;
    }
    return changed;
}

// The play timer of the saved puzzle: which entry of the record it belongs to and how long it has been
// played. Written with every save of the game.
struct PlayTimerData {
    int game = 0;          // id in the game record; 0 when none
    int puzzle = -1;       // the saved game's puzzle number when it was written
    double seconds = 0;
    std::string forSave;   // SaveFingerprint of the saved record it was written with; empty from older builds

    friend bool operator==(const PlayTimerData&, const PlayTimerData&) = default;
};

std::string WriteGameDataText(const PlayTimerData& timer);
bool ReadGameDataText(const std::string& text, PlayTimerData& timer);

// "4:07", "12:30", "1:02:03": whole seconds, hours only when there are any.
std::string FormatPlayTime(double seconds);
