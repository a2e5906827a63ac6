// play_records.cpp: keeping the game record and the play timer in step with the game, through the store.
#include "game/play_records.h"

#include "records/play_calendar.h"
#include "game/user_game_data.h"

namespace {

template <typename Record>
using Store = Quorvane::UserData::UserGameData<Record>;

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The part of the start-up notice for one file.
template <typename Record>
std::string Told(const Quorvane::UserData::LoadResult<Record>& loaded, const char* what)
{
    if (loaded.setAside.empty()) return {};
    const std::string kept = FileNameOf(loaded.setAside.front());
    return loaded.fromBackup ? std::string(what) + " could not be read, so the copy before the last save was restored "
                                                   "(the damaged file was kept as " + kept + ")."
                             : std::string(what) + " could not be read and start afresh (the damaged file was kept as " +
                                   kept + ").";
}

}  // namespace

std::string PlayRecords::Load(const std::string& savedFingerprint)
{
    auto games = Store<GameRecord>::LoadGameData(FILENAME_RECORD);
    if (games.record) record_ = std::move(*games.record);
    std::string notice = Told(games, "Your statistics");
    auto timer = Store<PlayTimerData>::LoadBelonging(FILENAME_TIMER, [&savedFingerprint](const PlayTimerData& t) {
        return t.forSave.empty() || t.forSave == savedFingerprint;
    });
    if (timer.record) timer_ = std::move(*timer.record);
    const std::string timerTold = Told(timer, "The time of your saved puzzle");
    if (!timerTold.empty()) notice += (notice.empty() ? "" : " ") + timerTold;
    return notice;
}

void PlayRecords::GradeLibraryGames(const std::function<int(int)>& gradeOf)
{
    ::GradeLibraryGames(record_, gradeOf);
}

void PlayRecords::StartEntry(int puzzle, int difficulty, const std::string& origin, int grade, double seconds)
{
    PlayedGame game;
    game.origin = origin;
    game.puzzle = puzzle;
    // The saved game's hint level comes from its file unchecked; a value outside the levels is counted as
    // the first level rather than written into a record that would then no longer read.
    game.difficulty = difficulty >= 0 && difficulty < GameRecord::kHintLevels ? difficulty : 0;
    game.grade = grade >= 0 && grade < GameRecord::kGrades ? grade : StatisticsKey::kUngraded;
    game.started = play_calendar::FormatDate(play_calendar::Now());
    game.playSeconds = seconds;
    current_ = record_.Add(std::move(game)).id;
    seconds_ = seconds;
    solved_ = false;
}

void PlayRecords::PuzzleLaunched(int puzzle, int difficulty, const std::string& origin, int grade)
{
    StartEntry(puzzle, difficulty, origin, grade, 0);
}

void PlayRecords::PuzzleContinued(int puzzle, int difficulty, const std::string& origin, int grade)
{
    const bool timerFits = timer_.puzzle == puzzle;
    PlayedGame* game = timerFits ? record_.Find(timer_.game) : nullptr;
    if (game != nullptr && !game->solved && game->puzzle == puzzle && game->origin == origin) {
        // A game the record kept without its grade (an older version's) takes it now.
        if (game->grade == StatisticsKey::kUngraded && grade >= 0 && grade < GameRecord::kGrades) game->grade = grade;
        current_ = game->id;
        seconds_ = timer_.seconds;
        solved_ = false;
        return;
    }
    StartEntry(puzzle, difficulty, origin, grade, timerFits ? timer_.seconds : 0);
}

void PlayRecords::Advance(double seconds)
{
    if (current_ != 0 && !solved_ && seconds > 0) seconds_ += seconds;
}

void PlayRecords::HintGiven()
{
    if (PlayedGame* g = Current(); g != nullptr && !solved_) ++g->hints;
}

void PlayRecords::MistakesChecked()
{
    if (PlayedGame* g = Current(); g != nullptr && !solved_) ++g->mistakeChecks;
}

PlayRecords::Solve PlayRecords::PuzzleSolved()
{
    if (solved_) return solve_;
    PlayedGame* g = Current();
    if (g == nullptr) return {seconds_, {}, false};
    solved_ = true;
    solve_ = {seconds_, g->Key(), IsBestTime(record_, g->Key(), seconds_, g->id)};
    g->solved = true;
    g->playSeconds = seconds_;
    g->solvedAt = play_calendar::FormatDateTime(play_calendar::Now());
    WriteRecord();  // a failure here is told with the save that follows the completion message
    return solve_;
}

std::string PlayRecords::SaveTimer(int savedPuzzle, const std::string& fingerprint, const std::string& onDiskFingerprint)
{
    if (current_ == 0) return {};
    timer_ = {current_, savedPuzzle, seconds_, fingerprint};
    const auto written = Store<PlayTimerData>::SaveBeside(FILENAME_TIMER, timer_, [&onDiskFingerprint](const PlayTimerData& t) {
        return t.forSave.empty() || t.forSave == onDiskFingerprint;
    });
    return written.ok ? std::string() : written.reason;
}

std::string PlayRecords::Save()
{
    if (PlayedGame* g = Current()) {
        g->playSeconds = seconds_;
    }
    return WriteRecord();
}

std::string PlayRecords::ResetStatistics()
{
    const int nextId = record_.nextId;
    record_ = GameRecord();
    record_.nextId = nextId;
    // The saved game, if any, is entered afresh when it is continued, with the time its timer file keeps.
    current_ = 0;
    solved_ = false;
    return WriteRecord();
}

std::string PlayRecords::WriteRecord()
{
    const auto written = Store<GameRecord>::SaveGameData(FILENAME_RECORD, record_);
    return written.ok ? std::string() : written.reason;
}

DifficultyStatistics PlayRecords::Statistics(const StatisticsKey& key) const
{
    const auto today = play_calendar::Now();
    return ComputeStatistics(record_, key, play_calendar::DayNumber(today.year, today.month, today.day));
}

StatisticsKey PlayRecords::CurrentKey() const
{
    const PlayedGame* g = record_.Find(current_);
    return g != nullptr ? g->Key() : StatisticsKey();
}
