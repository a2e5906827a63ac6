// game_record.cpp: the game record's cap, and the JSON forms of the record and the play timer.
#include "records/game_record.h"

#include <cmath>
#include <cstdio>

#include "records/json_member.h"
#include "records/play_calendar.h"
#include "records/puzzle_origin.h"

namespace {

using json_member::Json;
using json_member::Read;

// A century of play; beyond it a time is damage, and it could no longer be written back as a number.
constexpr double kLongestPlay = 100.0 * 366 * 24 * 3600;

bool ReadSeconds(const Json& object, const char* name, double& out)
{
    double seconds = out;
    if (!Read(object, name, seconds) || seconds < 0 || seconds > kLongestPlay) return false;
    out = seconds;
    return true;
}

// Seconds are kept to the millisecond, so the file neither grows long digits nor drifts.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

bool ValidHintLevel(int d) { return d >= 0 && d < GameRecord::kHintLevels; }
bool ValidGrade(int g) { return g == StatisticsKey::kUngraded || (g >= 0 && g < GameRecord::kGrades); }

constexpr int kVersion = 2;
// The first version kept games and their folded totals by hint level alone.
constexpr int kVersionByHintLevel = 1;

// The grade a first-version game's link names (daily and seed puzzles); ungraded for the library's.
int GradeOfOrigin(const std::string& link)
{
    if (link == "library") return StatisticsKey::kUngraded;
    const origin::LinkReading read = origin::ReadLink(link);
    if (read.status != origin::LinkReading::Status::Good) return StatisticsKey::kUngraded;
    const int grade = origin::GradeOf(read.origin);
    return grade >= 0 && grade < GameRecord::kGrades ? grade : StatisticsKey::kUngraded;
}

// More games than anyone plays; a larger id is damage, and counting on from it could overflow.
constexpr int kMostGames = 1000000000;

// Folds one game into the totals of its grade and hint level (used by the cap).
void FoldIntoEarlier(EarlierGames& e, const PlayedGame& game)
{
    ++e.started;
    if (!game.solved) return;
    ++e.solved;
    if (e.bestSeconds < 0 || game.playSeconds < e.bestSeconds) e.bestSeconds = game.playSeconds;
    const auto day = play_calendar::ParseDay(game.solvedAt);
    if (!day) return;
    // Games fold oldest first, so their solve days come in order; a day out of order (a clock set back)
    // leaves the runs as they are.
    if (e.lastStreakLastDay < 0 || *day > e.lastStreakLastDay + 1) {
        e.lastStreakFirstDay = e.lastStreakLastDay = *day;
    } else if (*day == e.lastStreakLastDay + 1) {
        e.lastStreakLastDay = *day;
    }
    const int run = e.lastStreakLastDay - e.lastStreakFirstDay + 1;
    if (run > e.longestStreak) e.longestStreak = run;
}

// Folds the oldest games beyond the cap into the totals of their grade and hint level.
void KeepWithinCap(std::vector<PlayedGame>& games, std::map<StatisticsKey, EarlierGames>& earlier)
{
    if (games.size() <= GameRecord::kDetailedGames) return;
    const size_t surplus = games.size() - GameRecord::kDetailedGames;
    for (size_t i = 0; i < surplus; ++i) FoldIntoEarlier(earlier[games[i].Key()], games[i]);
    games.erase(games.begin(), games.begin() + long(surplus));
}

Json GameToJson(const PlayedGame& g)
{
    Json o = Json::object();
    o["id"] = g.id;
    o["origin"] = g.origin;
    o["puzzle"] = g.puzzle;
    o["grade"] = g.grade;
    o["difficulty"] = g.difficulty;
    o["started"] = g.started;
    o["playSeconds"] = Rounded(g.playSeconds);
    o["hints"] = g.hints;
    o["mistakeChecks"] = g.mistakeChecks;
    o["solved"] = g.solved;
    o["solvedAt"] = g.solvedAt;
    return o;
}

bool GameFromJson(const Json& o, int version, PlayedGame& g)
{
    if (!o.is_object()) return false;
    const bool read = Read(o, "id", g.id) && Read(o, "origin", g.origin) && Read(o, "puzzle", g.puzzle) &&
                      Read(o, "difficulty", g.difficulty) && Read(o, "started", g.started) &&
                      ReadSeconds(o, "playSeconds", g.playSeconds) && Read(o, "hints", g.hints) &&
                      Read(o, "mistakeChecks", g.mistakeChecks) && Read(o, "solved", g.solved) &&
                      Read(o, "solvedAt", g.solvedAt);
    if (!read || g.id <= 0 || g.id >= kMostGames || !ValidHintLevel(g.difficulty) || g.hints < 0 || g.mistakeChecks < 0) return false;
    if (version == kVersionByHintLevel) {
        g.grade = GradeOfOrigin(g.origin);
    } else if (o.find("grade") == o.end() || !Read(o, "grade", g.grade) || !ValidGrade(g.grade)) {
        return false;
    }
    if (!play_calendar::ParseDay(g.started)) return false;
    return g.solved ? play_calendar::IsDateTime(g.solvedAt) : g.solvedAt.empty();
}

std::string DayText(int day) { return day < 0 ? std::string() : play_calendar::FormatDate(play_calendar::DateOfDay(day)); }

bool ReadDay(const Json& o, const char* name, int& day)
{
    std::string text;
    if (!Read(o, name, text)) return false;
    if (text.empty()) {
        day = -1;
        return true;
    }
    const auto parsed = play_calendar::ParseDay(text);
    if (!parsed || text.size() != 10) return false;
    day = *parsed;
    return true;
}

Json EarlierToJson(const EarlierGames& e, const StatisticsKey& key)
{
    Json o = Json::object();
    o["grade"] = key.grade;
    o["difficulty"] = key.hintLevel;
    o["started"] = e.started;
    o["solved"] = e.solved;
    o["bestSeconds"] = e.bestSeconds < 0 ? -1.0 : Rounded(e.bestSeconds);
    o["longestStreak"] = e.longestStreak;
    o["lastStreakFrom"] = DayText(e.lastStreakFirstDay);
    o["lastStreakTo"] = DayText(e.lastStreakLastDay);
    return o;
}

bool EarlierFromJson(const Json& o, int version, std::map<StatisticsKey, EarlierGames>& earlier)
{
    if (!o.is_object()) return false;
    StatisticsKey key{StatisticsKey::kUngraded, -1};
    if (!Read(o, "difficulty", key.hintLevel) || !ValidHintLevel(key.hintLevel)) return false;
    if (version != kVersionByHintLevel &&
        (o.find("grade") == o.end() || !Read(o, "grade", key.grade) || !ValidGrade(key.grade))) {
        return false;
    }
    EarlierGames e;
    double best = e.bestSeconds;
    if (!Read(o, "bestSeconds", best) || best > kLongestPlay) return false;
    e.bestSeconds = best < 0 ? -1 : best;  // any negative time stands for "none solved"
    const bool read = Read(o, "started", e.started) && Read(o, "solved", e.solved) &&
                      Read(o, "longestStreak", e.longestStreak) && ReadDay(o, "lastStreakFrom", e.lastStreakFirstDay) &&
                      ReadDay(o, "lastStreakTo", e.lastStreakLastDay);
    if (!read || e.started < 0 || e.solved < 0 || e.solved > e.started || e.longestStreak < 0) return false;
    if ((e.lastStreakFirstDay < 0) != (e.lastStreakLastDay < 0) || e.lastStreakLastDay < e.lastStreakFirstDay) return false;
    // The first version wrote every hint level, played or not; only totals with games in them are kept.
    if (version == kVersionByHintLevel && e == EarlierGames()) return true;
    if (earlier.count(key) != 0) return false;  // one entry per grade and hint level
    earlier[key] = e;
    return true;
}

}  // namespace

PlayedGame& GameRecord::Add(PlayedGame game)
{
    game.id = nextId++;
    games.push_back(std::move(game));
    KeepWithinCap(games, earlier);
    return games.back();
}

PlayedGame* GameRecord::Find(int id)
{
    for (PlayedGame& g : games) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

const PlayedGame* GameRecord::Find(int id) const { return const_cast<GameRecord*>(this)->Find(id); }

std::string WriteGameDataText(const GameRecord& record)
{
    Json o = Json::object();
    o["version"] = kVersion;
    o["nextId"] = record.nextId;
    Json games = Json::array();
    for (const PlayedGame& g : record.games) games.push_back(GameToJson(g));
    o["games"] = std::move(games);
    Json earlier = Json::array();
    for (const auto& [key, e] : record.earlier) earlier.push_back(EarlierToJson(e, key));
    o["earlier"] = std::move(earlier);
    return o.dump();
}

bool ReadGameDataText(const std::string& text, GameRecord& record)
{
    const auto parsed = json_member::ParseObject(text);
    if (!parsed) return false;
    const Json& o = *parsed;
    int version = kVersionByHintLevel;  // a file without a version is of the first
    if (!Read(o, "version", version) || (version != kVersion && version != kVersionByHintLevel)) return false;
    GameRecord read;
    if (!Read(o, "nextId", read.nextId) || read.nextId < 1 || read.nextId > kMostGames) return false;
    if (const auto games = o.find("games"); games != o.end()) {
        if (!games->is_array()) return false;
        for (const Json& g : *games) {
            PlayedGame game;
            if (!GameFromJson(g, version, game)) return false;
            read.games.push_back(std::move(game));
        }
    }
    if (const auto earlier = o.find("earlier"); earlier != o.end()) {
        if (!earlier->is_array()) return false;
        for (const Json& e : *earlier) {
            if (!EarlierFromJson(e, version, read.earlier)) return false;
        }
    }
    // Ids must stay unique: a record whose counter lags behind its games is repaired, not refused.
    for (const PlayedGame& g : read.games) {
        if (g.id >= read.nextId) read.nextId = g.id + 1;
    }
    // A file written by hand may hold more than the cap; the surplus folds as it would have.
    KeepWithinCap(read.games, read.earlier);
    record = std::move(read);
    return true;
}

std::string WriteGameDataText(const PlayTimerData& timer)
{
    Json o = Json::object();
    o["game"] = timer.game;
    o["puzzle"] = timer.puzzle;
    o["seconds"] = Rounded(timer.seconds);
    if (!timer.forSave.empty()) o["forSave"] = timer.forSave;
    return o.dump();
}

bool ReadGameDataText(const std::string& text, PlayTimerData& timer)
{
    const auto parsed = json_member::ParseObject(text);
    if (!parsed) return false;
    const Json& o = *parsed;
    PlayTimerData read;
    if (!Read(o, "game", read.game) || !Read(o, "puzzle", read.puzzle) || !ReadSeconds(o, "seconds", read.seconds) ||
        !Read(o, "forSave", read.forSave)) {
        return false;
    }
    timer = read;
    return true;
}

std::string FormatPlayTime(double seconds)
{
    const long long whole = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    char text[32];
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    }
    return text;
}
