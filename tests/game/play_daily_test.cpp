// play_daily_test.cpp: the daily puzzle, new puzzles by grade and puzzles opened by a link, played through
// the real scene: making, the notice, the title, saving with the side file, continuing, "Share".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "records/game_record.h"
#include "records/made_puzzle.h"
#include "game/origin_store.h"
#include "game/play_records.h"
#include "game/puzzle_maker.h"
#include "records/puzzle_origin.h"
#include "game/sources/puzzle_sharing.h"
#include "host/random.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Days counted from 1970-01-01: 20454 up to 2026-01-01 plus 357 more give 20811. That is 7 * 2973,
// so the weekday is the one of day 0, a Thursday. The day number itself becomes the seed of the
// daily order.
constexpr std::int64_t kChristmasEve = 20811;  // 2026-12-24, a Thursday: a Hard daily puzzle

// Today, the start address and the share handler, for one test; all put back afterwards.
class DailyWorld : public ::testing::Test {
protected:
    // Runs before each test body, so the date and the handler are in place before any PlaySession
    // is built.
    void SetUp() override
    {
        origin::SetTodaySource([] { return kChristmasEve; });
        sharing::SetStartAddress("");
        // The lambda keeps a pointer to this fixture, so it must be taken out again before the
        // fixture is destroyed. The text it returns is what the message box shows after "Share".
        sharing::SetShareHandler([this](const std::string& link) {
            shared.push_back(link);
            return "Shared " + link;
        });
    }
    void TearDown() override
    {
        origin::SetTodaySource(nullptr);
        sharing::SetStartAddress("");
        sharing::SetShareHandler(nullptr);
        // Set only by the tests with a held maker, but cleared for all: their factory refers to a
        // local variable of the test body, which is gone by now. TearDown also runs when an ASSERT
        // ended the body early.
        made_puzzle::SetPuzzleMakerFactory(nullptr);
    }

    // Frames until the puzzle being made is on the cube (the threaded maker runs beside the loop).
    static void WaitForPuzzle(PlaySession& s)
    {
        // The bound turns a maker that never finishes into a failed test instead of an endless
        // loop.
        for (int i = 0; i < 6000 && s.Find<PuzzleSources>().MakingPuzzle(); ++i) s.Step();
        // A failing ASSERT returns from this helper only; the calling test records the failure and
        // runs on.
        ASSERT_FALSE(s.Find<PuzzleSources>().MakingPuzzle()) << "the puzzle was never made";
    }

    // Without a line break find gives npos, and substr then returns the whole title.
    static std::string FirstTitleLine(const PlaySession& s) { return s.Title().substr(0, s.Title().find('\n')); }

    std::vector<std::string> shared;
};

// Makes the expected cube directly, without the scene. The string has 486 characters, 81 for each
// of 6 faces: a letter is a given and a digit is the solution of an open cell, so 'C' is a given 3
// and '7' an open cell whose answer is 7.
std::string MadeString(std::int64_t day)
{
    const origin::MakeOrder order = origin::OrderFor(origin::DailyOrigin(day));
    return made_puzzle::MakePuzzle(order.seed, order.grade).puzzleString;
}

// A record of a game in progress on library puzzle 1.
SerializablePuzzleGameData LibraryGameInProgress(const GameFolders& folders)
{
    SerializablePuzzleGameData record;
    // Counted from 0, while titles and links count from 1: this puzzle appears as "#2" and as
    // "puzzle=2".
    record.currentPuzzle = 1;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.alreadyPlayedList = {1};
    // The listed cells are the ones left without an entry. An index is face * 81 + y * 9 + x, so
    // these are (1, 1), (2, 2) and (3, 3) on face 0.
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[1], {10, 20, 30});
    return record;
}

TEST_F(DailyWorld, TheDailyPuzzleIsMadeFromTheDateSavedWithItsOriginAndContinuedUnderItsTitle)
{
    GameFolders folders;
    std::string cubeAtPause;
    {
        // This session ends with the block while the folders live on, so the second session below
        // can know the game only from the files.
        PlaySession s;
        ASSERT_TRUE(s.Active("MenuCanvas/MainMenuPanel/DailyPuzzleButton"));
        ASSERT_TRUE(s.Press("DailyPuzzleButton"));
        WaitForPuzzle(s);
        EXPECT_FALSE(s.Shown("MainMenuPanel"));
        // At the Expert level no hints are added: the cube is the made puzzle exactly, for every player.
        EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), MadeString(kChristmasEve));
        EXPECT_EQ(FirstTitleLine(s), "Daily 2026-12-24");
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        // The cube is noted while the app is paused; the continued game must later show exactly
        // this string.
        s.App().App().SetPaused(true);
        cubeAtPause = s.cube->CreatePuzzleSaveGameString();
    }
    // The saved record keeps its members as they are: an older build reads it and finds no library number.
    const auto saved = nlohmann::ordered_json::parse(folders.ReadRaw("puzzledata.json"));
    // ordered_json keeps the members in file order, so the comparison checks their order as well
    // as their names. The plain json type would sort them.
    std::vector<std::string> members;
    for (const auto& item : saved.items()) members.push_back(item.key());
    EXPECT_EQ(members, (std::vector<std::string>{"currentPuzzleDifficulty", "currentPuzzle", "isPuzzleComplete",
                                                 "isFirstPlay", "puzzleString", "numberOfPlays", "alreadyPlayedList"}));
    // A made puzzle has no place in the library; -1 stands for that here and in the record of
    // games.
    EXPECT_EQ(saved["currentPuzzle"], -1);
    EXPECT_TRUE(saved["alreadyPlayedList"].empty()) << "the library's list holds library numbers only";
    // The side file holds what the main record has no member for: the link of the saved puzzle and
    // the links played and solved.
    PuzzleOriginRecord side;
    ASSERT_TRUE(ReadOriginRecordText(folders.ReadRaw(FILENAME_PUZZLEORIGIN), side));
    EXPECT_EQ(side.savedLink, "daily=2026-12-24");
    EXPECT_EQ(side.played, std::vector<std::string>{"daily=2026-12-24"});
    EXPECT_TRUE(side.solved.empty());

    // The record of games holds it under its link, without a library number.
    GameRecord games;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw(PlayRecords::FILENAME_RECORD), games));
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].origin, "daily=2026-12-24");
    EXPECT_EQ(games.games[0].puzzle, -1);

    PlaySession s;
    ASSERT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle")) << "a made puzzle without a library number";
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cubeAtPause);
    EXPECT_EQ(FirstTitleLine(s), "Daily 2026-12-24");
    s.App().App().SetPaused(true);
    // Read into the same variable as before, so a size of 1 also shows that reading replaces the
    // old games instead of adding to them.
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw(PlayRecords::FILENAME_RECORD), games));
    EXPECT_EQ(games.games.size(), 1u) << "the continued game is the same game of the record";
    s.App().App().SetPaused(false);

    // "Daily Puzzle" on a day whose puzzle is in progress goes on with it.
    s.game->OnMenuPressed();
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    // Checked straight after the press, with no frame between: the cube comes back from the game
    // in progress and nothing is ordered from the maker.
    EXPECT_FALSE(s.Find<PuzzleSources>().MakingPuzzle());
    EXPECT_FALSE(s.Shown("MainMenuPanel"));
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), cubeAtPause);
}

TEST_F(DailyWorld, ASideFileThatDoesNotDescribeTheSavedCubeIsNotBelieved)
{
    // Another build saved library puzzle 1 over a daily game: its side file still names the daily.
    GameFolders folders;
    folders.WriteRecord(LibraryGameInProgress(folders));
    PuzzleOriginRecord side;
    side.savedLink = "daily=2026-12-24";
    // The fingerprint ties the side file to one solution. Here it belongs to the daily puzzle
    // while the saved cube is a library puzzle, so the two disagree and the title must come from
    // the library number.
    side.savedSolution = SolutionFingerprint(MadeString(kChristmasEve));
    folders.WriteRaw(FILENAME_PUZZLEORIGIN, WriteOriginRecordText(side));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_EQ(FirstTitleLine(s), "Hexalume- #2");
}

TEST_F(DailyWorld, ASolvedDailyPuzzleSaysSoWhenChosenAgainThatDay)
{
    GameFolders folders;
    // The daily puzzle saved with one open cell left, in the centre of the face in front.
    const std::string made = MadeString(kChristmasEve);
    int open = -1;
    // Looks for an open cell on face 0, starting at index 30, which is (3, 3). Keeping x and y
    // within 2 to 6 stays off the edges, where a cell has copies on other faces; index 35, for
    // example, has x = 8 and is passed over.
    for (int i = 30; i < 81 && open < 0; ++i) {
        const int x = i % 9, y = i / 9;
        if (x >= 2 && x <= 6 && y >= 2 && y <= 6 && made[size_t(i)] < 'A') open = i;
    }
    // Without a found cell, the index -1 would turn into a huge size_t and read far outside the
    // string below.
    ASSERT_GE(open, 0);
    SerializablePuzzleGameData record;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.puzzleString = play_test::SavedStringFromLibrary(made, {open});
    folders.WriteRecord(record);
    PuzzleOriginRecord side;
    side.savedLink = "daily=2026-12-24";
    // Taken from the same puzzle as the saved cube, so this time the link is believed and solving
    // counts for the daily.
    side.savedSolution = SolutionFingerprint(made);
    folders.WriteRaw(FILENAME_PUZZLEORIGIN, WriteOriginRecordText(side));

    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.SettleRotation();
    PuzzleElement* last = s.CellAt(open);
    ASSERT_TRUE(s.Visible(last));
    // An open cell's character is its answer as a digit, so '7' - '0' enters 7. It is the last
    // open cell, so this entry completes the puzzle.
    s.Enter(last, made[size_t(open)] - '0');
    ASSERT_TRUE(s.Shown("MessageBoxPanel")) << "no completion message";
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    ASSERT_TRUE(ReadOriginRecordText(folders.ReadRaw(FILENAME_PUZZLEORIGIN), side));
    EXPECT_EQ(side.solved, std::vector<std::string>{"daily=2026-12-24"});

    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    ASSERT_TRUE(s.Shown("OkCancelDialogPanel"));
    EXPECT_NE(s.Text("MenuCanvas/OkCancelDialogPanel/OkCancelDialogMessageText").find("already solved today's puzzle"),
              std::string::npos);
    // Both answers are tried in turn: Cancel stays on the menu and orders nothing, OK makes the
    // same puzzle afresh without the old entries.
    ASSERT_TRUE(s.Press("OkCancelCancelButton"));
    EXPECT_FALSE(s.Find<PuzzleSources>().MakingPuzzle());
    EXPECT_TRUE(s.Shown("MainMenuPanel"));
    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    ASSERT_TRUE(s.Press("OkCancelOkButton"));
    WaitForPuzzle(s);
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), made) << "played again from the start";
}

TEST_F(DailyWorld, ANewPuzzleIsMadeAtTheChosenGradeWithoutExtraHintsUnlessAskedFor)
{
    GameFolders folders;
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    const std::string sub = "MenuCanvas/GameDifficultySelectionPanelv2/GameDifficultyMenuBackgroundPanel/";
    EXPECT_EQ(s.Text(sub + "PuzzleSourceSelectedText"), "Library");
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Fast Play!") << "the library's puzzles keep their first level";
    // The grades follow the library to the right, from 0 upwards, so the third press reaches grade
    // 2, Hard.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Press("GradeRightButton"));
    EXPECT_EQ(s.Text(sub + "PuzzleSourceSelectedText"), "New Hard");
    EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "New");
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Expert") << "a new puzzle adds no hints to its grade";
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    WaitForPuzzle(s);
    // The test does not know the seed beforehand. It reads it back from the origin and makes the
    // puzzle again from it to get the expected cube.
    origin::PuzzleOrigin o = s.Find<PuzzleSources>().PlayingOrigin();
    ASSERT_EQ(o.kind, origin::PuzzleOrigin::Kind::Seed);
    EXPECT_EQ(o.grade, 2);
    EXPECT_EQ(origin::HintLevelOf(o), origin::kNoExtraHints);
    EXPECT_EQ(FirstTitleLine(s), "Hard #" + std::to_string(o.seed));
    EXPECT_EQ(s.Text("PuzzleCanvas/TimerText"), "Hard \u00b7 0:00");
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), made_puzzle::MakePuzzle(o.seed, o.grade).puzzleString)
        << "the cube is the made puzzle as it is";

    // Asked for: the Fast Play hints fill every face to at least 45 cells, and the link names the level.
    ASSERT_TRUE(s.Press("InstructionsCloseButton"));
    s.game->OnMenuPressed();
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    ASSERT_TRUE(s.Press("NewGameButton"));
    EXPECT_EQ(s.Text(sub + "PuzzleSourceSelectedText"), "New Hard") << "the grade stays chosen";
    ASSERT_TRUE(s.Press("DifficultyRightButton"));
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Fast Play!");
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    WaitForPuzzle(s);
    o = s.Find<PuzzleSources>().PlayingOrigin();
    // The level is written into a link only when extra hints were asked for; a puzzle without them
    // ends at its grade, as in "seed=123-easy".
    EXPECT_EQ(origin::LinkText(o), "seed=" + std::to_string(o.seed) + "-hard-fastplay");
    const std::string made = made_puzzle::MakePuzzle(o.seed, o.grade).puzzleString;
    int madeGivens = 0, cubeGivens = 0;
    for (int i = 0; i < 486; ++i) {
        madeGivens += made[size_t(i)] >= 'A' ? 1 : 0;
        cubeGivens += s.CellAt(i)->isHint() ? 1 : 0;
        // The answer must be the same whether the cell is given or open: 'C' - 'A' + 1 and '3' -
        // '0' are both 3. Added hints may reveal answers but never change them.
        EXPECT_EQ(s.CellAt(i)->solvedValue, made[size_t(i)] >= 'A' ? made[size_t(i)] - 'A' + 1 : made[size_t(i)] - '0');
    }
    // 6 * 45 = 270 of the 486 cells, an edge cell being counted once on every face it lies on. The
    // next check makes sure that hints were really added to the made ones.
    EXPECT_GE(cubeGivens, 6 * 45);
    EXPECT_LT(madeGivens, cubeGivens);

    // The way back to the library: the first press on the number arrows; its level is as it was.
    s.game->OnMenuPressed();
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    ASSERT_TRUE(s.Press("NewGameButton"));
    // This press only leaves the made puzzles: the number goes from "New" to 1, not on to 2.
    ASSERT_TRUE(s.Press("PuzzleRightButton"));
    EXPECT_EQ(s.Text(sub + "PuzzleSourceSelectedText"), "Library");
    EXPECT_EQ(s.Text(sub + "PuzzleNumberSelectedText"), "1");
    EXPECT_EQ(s.Text(sub + "DifficultySelectedText"), "Fast Play!");
}

// A link gives every player the same cube, extra hints and all, however the host's random source runs; a
// library puzzle chosen in the selection panel still draws its extra hints at random.
TEST_F(DailyWorld, TheSameLinkGivesTheSameCubeWhereverItIsOpened)
{
    const auto cubeOfLink = [this](const std::string& address, std::uint64_t randomSeed) {
        // Each call has its own folders and session, so the second opening cannot find a game
        // saved by the first. The address and the random seed are set before the session starts.
        GameFolders folders;
        sharing::SetStartAddress(address);
        host::SeedRandom(randomSeed);
        PlaySession s;
        EXPECT_TRUE(s.Press("SharedPuzzleButton")) << address;
        WaitForPuzzle(s);
        return s.cube->CreatePuzzleSaveGameString();
    };
    // Covers library, seed and daily links, with and without extra hints, as a whole address and
    // as the bare part from '#'.
    for (const char* link : {"https://example.org/#puzzle=2-easy", "#puzzle=3-fastplay", "#seed=123-easy-fastplay",
                             "#seed=123-easy", "#daily=2026-12-24"}) {
        SCOPED_TRACE(link);
        const std::string first = cubeOfLink(link, 1);
        EXPECT_EQ(first.size(), 486u);
        EXPECT_EQ(cubeOfLink(link, 2), first);
    }
    // The link's hint level matters: the same puzzle at two levels are two cubes.
    EXPECT_NE(cubeOfLink("#puzzle=2-easy", 1), cubeOfLink("#puzzle=2-fastplay", 1));

    const auto cubeOfChooser = [](std::uint64_t randomSeed) {
        GameFolders folders;
        host::SeedRandom(randomSeed);
        PlaySession s;
        EXPECT_TRUE(s.Press("NewGameButton"));
        // No waiting here, since a library puzzle is not made. The panel starts at Fast Play,
        // whose drawn hints make the two cubes differ.
        EXPECT_TRUE(s.Press("StartPuzzleButton"));
        return s.cube->CreatePuzzleSaveGameString();
    };
    EXPECT_NE(cubeOfChooser(1), cubeOfChooser(2));
}

TEST_F(DailyWorld, ALinkOffersItsPuzzleFirstAndAsksBeforeReplacingTheGameInProgress)
{
    GameFolders folders;
    folders.WriteRecord(LibraryGameInProgress(folders));
    const std::string before = folders.ReadRaw("puzzledata.json");
    sharing::SetStartAddress("https://example.org/hexalume/#seed=123-easy");
    PlaySession s;
    ASSERT_TRUE(s.Active("MenuCanvas/MainMenuPanel/SharedPuzzleButton"));
    EXPECT_EQ(s.Text("MenuCanvas/MainMenuPanel/SharedPuzzleButton/Label"), "Play Easy #123");
    const float sharedY = s.Node("MenuCanvas/MainMenuPanel/SharedPuzzleButton")->localPosition.y;
    // A larger y is higher on the screen, so the offered puzzle must stand above every other
    // button.
    for (const char* other : {"DailyPuzzleButton", "NewGameButton", "ContinuePuzzle", "QuitGameButton"})
        EXPECT_GT(sharedY, s.Node(std::string("MenuCanvas/MainMenuPanel/") + other)->localPosition.y) << other;
    EXPECT_GT(s.Node("MenuCanvas/MainMenuPanel/MenuSubtitleText")->localPosition.y - 60, sharedY)
        << "the title moves up above the shared puzzle";

    ASSERT_TRUE(s.Press("SharedPuzzleButton"));
    ASSERT_TRUE(s.Shown("OkCancelDialogPanel"));
    ASSERT_TRUE(s.Press("OkCancelCancelButton"));
    // Pausing and resuming gives the app an occasion to save; even then the file must still hold
    // the old game, character for character.
    s.App().App().SetPaused(true);
    s.App().App().SetPaused(false);
    EXPECT_EQ(folders.ReadRaw("puzzledata.json"), before) << "the saved game was replaced without asking";
    EXPECT_FALSE(s.Find<PuzzleSources>().MakingPuzzle());

    // Refusing does not withdraw the offer: the button takes a second press, and only starting the
    // puzzle removes it.
    ASSERT_TRUE(s.Press("SharedPuzzleButton"));
    ASSERT_TRUE(s.Press("OkCancelOkButton"));
    WaitForPuzzle(s);
    EXPECT_EQ(FirstTitleLine(s), "Easy #123");
    s.game->OnMenuPressed();
    ASSERT_TRUE(s.Press("SharePuzzleButton"));
    ASSERT_EQ(shared, std::vector<std::string>{"seed=123-easy"});
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), "Shared seed=123-easy");
    s.Press("MessageBoxOkButton");
    s.game->OnMenuPressed();
    ASSERT_TRUE(s.Press("SaveAndExitButton"));
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/SharedPuzzleButton")) << "offered until it is started";
}

TEST_F(DailyWorld, ALinkToTheGameInProgressIsNotOfferedAgain)
{
    GameFolders folders;
    folders.WriteRecord(LibraryGameInProgress(folders));
    // Names the very game in the record: 2 in a link is currentPuzzle 1.
    sharing::SetStartAddress("#puzzle=2-fastplay");
    PlaySession s;
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/SharedPuzzleButton"));
    EXPECT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
}

TEST_F(DailyWorld, ABadLinkIsIgnoredWithANoticeAndChangesNothing)
{
    GameFolders folders;
    folders.WriteRecord(LibraryGameInProgress(folders));
    // Taken before the session starts and covering the data files together, so a file added or
    // changed by the rejected link would show too.
    const auto before = folders.DataFiles();
    sharing::SetStartAddress("https://example.org/#daily=<script>alert(1)</script>");
    PlaySession s;
    ASSERT_TRUE(s.Shown("MessageBoxPanel"));
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), origin::kBadLinkNotice);
    EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/SharedPuzzleButton"));
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_TRUE(s.Shown("MainMenuPanel"));
    EXPECT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    EXPECT_EQ(folders.DataFiles(), before);
}

// A maker that answers only when the test says so.
struct HeldOrders {
    // Kept outside the maker, because the factory gives the maker away; through this struct the
    // test still sees the orders and decides when they are answered.
    std::vector<origin::MakeOrder> started;
    // Stays set once set, so later orders are answered at their first Poll.
    bool release = false;
    int cancels = 0;
};

// Works without a thread: Start only notes the order, and the puzzle is made inside Poll once the
// test allows it. The test thereby decides in which frame the puzzle arrives. Either the answer or
// Cancel makes the maker idle again.
class HeldMaker final : public made_puzzle::PuzzleMaker {
public:
    explicit HeldMaker(HeldOrders& orders) : orders_(orders) {}
    void Start(const origin::MakeOrder& order) override
    {
        orders_.started.push_back(order);
        busy_ = true;
    }
    std::optional<made_puzzle::MadePuzzle> Poll() override
    {
        // Empty both when idle and while held back. The busy check also guarantees that started
        // has an entry for back() below.
        if (!busy_ || !orders_.release) return std::nullopt;
        // Cleared before answering, so each order is answered once.
        busy_ = false;
        const origin::MakeOrder& o = orders_.started.back();
        return made_puzzle::MakePuzzle(o.seed, o.grade);
    }
    void Cancel() override
    {
        // Only cancelling a running order counts. Once idle, Poll stays empty even if release is
        // set later.
        if (busy_) ++orders_.cancels;
        busy_ = false;
    }
    bool Busy() const override { return busy_; }

private:
    // The orders must outlive the maker; the tests declare them before the session, so they are
    // destroyed after it.
    HeldOrders& orders_;
    bool busy_ = false;
};

TEST_F(DailyWorld, AMakingThatTakesLongerThanAFrameShowsANoticeThatCancels)
{
    GameFolders folders;
    HeldOrders orders;
    made_puzzle::SetPuzzleMakerFactory([&orders] { return std::make_unique<HeldMaker>(orders); });
    PlaySession s;
    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    ASSERT_EQ(orders.started, (std::vector<origin::MakeOrder>{{kChristmasEve, 2}}));
    EXPECT_FALSE(s.Shown("MessageBoxPanel")) << "no notice within the first frame";
    s.Step(2);
    ASSERT_TRUE(s.Shown("MessageBoxPanel"));
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText"), "Making today's puzzle...");
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxOkButton/Label"), "Cancel");
    EXPECT_FALSE(s.Press("NewGameButton")) << "the menu under the notice takes no press";
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(orders.cancels, 1);
    EXPECT_FALSE(s.Find<PuzzleSources>().MakingPuzzle());
    EXPECT_FALSE(s.Shown("MessageBoxPanel"));
    // The same box serves ordinary messages, so its button must get its usual label back.
    EXPECT_EQ(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxOkButton/Label"), "OK");
    // Released only after the cancel: the maker is idle by now, so the frames that follow must
    // bring no puzzle.
    orders.release = true;
    s.Step(3);
    EXPECT_TRUE(s.Shown("MainMenuPanel")) << "a cancelled puzzle never comes";

    // Made in time: straight to the cube, no notice.
    ASSERT_TRUE(s.Press("DailyPuzzleButton"));
    // With release still set, the first Poll answers, so one frame is enough and the notice never
    // gets its turn.
    s.Step();
    EXPECT_FALSE(s.Find<PuzzleSources>().MakingPuzzle());
    EXPECT_FALSE(s.Shown("MainMenuPanel"));
    EXPECT_EQ(FirstTitleLine(s), "Daily 2026-12-24");
}

// The screen turned while the notice is up: cancelling goes back to the selection panel in the new shape's
// variant, which takes the presses again.
TEST_F(DailyWorld, ANoticeCancelledAfterTheScreenTurnedGoesBackToThePanelItCameFrom)
{
    GameFolders folders;
    HeldOrders orders;
    made_puzzle::SetPuzzleMakerFactory([&orders] { return std::make_unique<HeldMaker>(orders); });
    PlaySession s;
    ASSERT_TRUE(s.Press("NewGameButton"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Press("GradeRightButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    s.Step(2);
    ASSERT_TRUE(s.Shown("MessageBoxPanel"));
    // Wider than high, so the panels change to their _LS variants while the order is still
    // running.
    s.App().SetScreenSize(1920, 1080);
    s.Step();
    ASSERT_TRUE(s.Shown("MessageBoxPanel_LS"));
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    EXPECT_EQ(orders.cancels, 1);
    EXPECT_TRUE(s.Shown("GameDifficultySelectionPanelv2_LS"));
    // An ASSERT, because the next line uses the modal panel through its pointer. That panel must
    // be the _LS node, not the upright one from which the making was started.
    ASSERT_TRUE(s.panels->IsPanelModal()) << "the selection panel is on screen but the game under it takes input";
    EXPECT_EQ(s.panels->ModalPanel()->scenePanel.Get(), s.Node("MenuCanvas/GameDifficultySelectionPanelv2_LS"));
}

}  // namespace
