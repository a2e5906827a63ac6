// puzzle_sources.cpp: the daily puzzle, new puzzles made on the device at a chosen grade, puzzles opened by
// a link, and "Share".
#include "game/sources/puzzle_sources.h"

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "game/puzzle_library.h"
#include "game/sources/puzzle_sharing.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

using Kind = origin::PuzzleOrigin::Kind;
// Hint levels run from 0 to HARD, and HARD is the one without extra hints. Changing the
// controller's enum stops the build here instead of silently shifting the levels that links and
// `madeLevel` use.
static_assert(origin::kNoExtraHints == PuzzleCubeController::DIFFICULTY::HARD);
static_assert(origin::kHintLevels == PuzzleCubeController::DIFFICULTY::HARD + 1);
using Args = Quorvane::UI::QVButtonSelectEventArgs;

// Each of these words goes out with a question or notice and comes back as the first dynamic
// argument of the answer. The handlers compare it to tell their own dialogs from others shown in
// the same shared panels.
constexpr const char* kReplayDaily = "REPLAYDAILY";
constexpr const char* kReplaceGame = "REPLACEGAME";
constexpr const char* kMakingNotice = "MAKINGPUZZLE";

const char* LevelName(int level)
{
    const char* name = origin::HintLevelName(level);
    return *name != '\0' ? name : "Expert";
}

// The shared-puzzle button's caption.
std::string PlayCaption(const origin::PuzzleOrigin& o)
{
    switch (o.kind) {
        case Kind::Daily: return "Play " + origin::TitleOf(o);
        case Kind::Seed: {
            std::string caption = std::string("Play ") + origin::GradeName(o.grade) + " #" + std::to_string(o.seed);
            // The hint level beside the grade, when the link asks for extra hints.
            if (o.difficulty != origin::kNoExtraHints) caption += std::string(" (") + LevelName(o.difficulty) + ")";
            return caption;
        }
        default:
            // Library numbers count from 0 but are shown from 1, so number 0 reads "Play Puzzle
            // 1". Widening before the + 1 keeps the largest number of a narrower type from
            // overflowing.
            return "Play Puzzle " + std::to_string(static_cast<long long>(o.number) + 1) + " (" + LevelName(o.difficulty) +
                   ")";
    }
}

const std::string& FirstOf(const std::vector<std::string>& list)
{
    // The result is a reference, so an empty list needs a string that outlives the call. For a
    // list with entries, the reference lasts only as long as the list does.
    static const std::string none;
    return list.empty() ? none : list.front();
}

std::string FirstDynamic(const Args& args)
{
    return args.dynamicArgs && !args.dynamicArgs->empty() ? args.dynamicArgs->front() : std::string();
}

// The start of a puzzle a link names (or the daily): its hint level and grade as the link gives them, and
// its extra hints drawn from the link's seed, so that every player who opens it gets the same cube.
PuzzleStart StartOf(const origin::PuzzleOrigin& o, bool continued)
{
    // The library number is -1 because the link text identifies these puzzles; OnPuzzleStarted
    // tells them from library puzzles by that text not being empty.
    return PuzzleStart{-1, origin::HintLevelOf(o), origin::LinkText(o), continued, origin::GradeOf(o),
                       origin::HintSeed(o)};
}

}  // namespace

void PuzzleSources::OnAttach()
{
    // Distances are taken from the daily button and have to be measured before LayOutOriginButtons
    // first moves these nodes. With a link the title hangs from the shared button, one row higher,
    // so measuring later could add a step: 150 above the daily button would become 250 with rows
    // 100 apart. If a node is missing, both distances stay 0.
    const auto measure = [](const host::Node* panel) {
        TitlePlaces places;
        const host::Node* daily = panel != nullptr ? panel->Find("DailyPuzzleButton") : nullptr;
        const host::Node* title = panel != nullptr ? panel->Find("MenuTitleText") : nullptr;
        const host::Node* subtitle = panel != nullptr ? panel->Find("MenuSubtitleText") : nullptr;
        if (daily != nullptr && title != nullptr && subtitle != nullptr) {
            places.titleAboveTopButton = title->localPosition.y - daily->localPosition.y;
            places.subtitleAboveTopButton = subtitle->localPosition.y - daily->localPosition.y;
        }
        return places;
    };
    portraitPlaces = measure(View().PanelVariant(panels::kMainMenu, false));
    landscapePlaces = measure(View().PanelVariant(panels::kMainMenu, true));

    Game().AddCommands(panels::kMainMenu, {{"DAILY",
                                            [this](const Args&) {
                                                OnDailyPuzzle();
                                                return true;
                                            }},
                                           {"SHARED", [this](const Args&) {
                                                OnSharedPuzzle();
                                                return true;
                                            }}});
    Game().AddCommands(panels::kInGameMenu, {{"SHARE", [this](const Args&) {
                                                  OnSharePuzzle();
                                                  return true;
                                              }}});
    // One handler serves all six words and reads the word itself from the arguments. It returns
    // false for a number or difficulty press while the library is selected, as those presses are
    // not this feature's to handle.
    const ClickHandler selection = [this](const Args& args) { return OnSelectionWord(FirstOf(args.argList)); };
    Game().AddCommands(panels::kSelection,
                       {{"GRADELEFT", selection}, {"GRADERIGHT", selection}, {"PUZZLELEFT", selection},
                        {"PUZZLERIGHT", selection}, {"DIFFICULTYLEFT", selection}, {"DIFFICULTYRIGHT", selection}});
    Game().AddCommands(panels::kOkCancel, {{"", [this](const Args& args) { return OnDialogAnswer(args); }}});
    const ClickHandler notice = [this](const Args& args) { return OnMakingNoticeAnswer(args); };
    Game().AddCommands(panels::kMessageBox, {{"OK", notice}, {"", notice}});
}

void PuzzleSources::OnStartUp(std::string& notice)
{
    // The origin record has to be in place before the link is judged, because
    // SavedGameInProgress() and ContinuedOrigin() both look the saved game up in it.
    OriginLoad loaded = LoadOriginRecord(View().SavedFingerprint());
    originRecord = std::move(loaded.record);
    if (!loaded.notice.empty()) notice += (notice.empty() ? "" : "\n") + loaded.notice;
    const origin::LinkReading link = origin::ReadLink(sharing::StartAddress());
    if (link.status == origin::LinkReading::Status::Bad) {
        notice += (notice.empty() ? "" : "\n\n") + std::string(origin::kBadLinkNotice);
        return;
    }
    // Any status other than Bad or Good passes without a notice and offers no shared puzzle.
    if (link.status != origin::LinkReading::Status::Good) return;
    // The game in progress is this very puzzle: "Continue" already offers it, entries and all.
    if (SavedGameInProgress() && ContinuedOrigin() == link.origin) return;
    linkedPuzzle = link.origin;
}

// An unfinished record alone is not enough: SavedGameOrigin must also be able to name the puzzle
// it belongs to. Otherwise there is no game to continue, and none to warn about replacing.
bool PuzzleSources::SavedGameInProgress() const
{
    const SerializablePuzzleGameData* saved = View().SavedRecord();
    return saved != nullptr && !saved->isPuzzleComplete && SavedGameOrigin(originRecord, *saved).has_value();
}

origin::PuzzleOrigin PuzzleSources::ContinuedOrigin() const
{
    // Dereferenced without a test, so a saved record must exist. Callers ask SavedGameInProgress()
    // first in the same condition, and && stops there when there is none.
    const SerializablePuzzleGameData& saved = *View().SavedRecord();
    const auto o = SavedGameOrigin(originRecord, saved);
    return o ? *o : origin::LibraryOrigin(saved.currentPuzzle, saved.currentPuzzleDifficulty);
}

std::optional<PuzzleStart> PuzzleSources::SavedPuzzle(const SerializablePuzzleGameData& saved) const
{
    const auto o = SavedGameOrigin(originRecord, saved);
    // Library games and games whose origin can't be told yield nothing; only a daily or seed
    // puzzle gets a start made from its link.
    if (!o || o->kind == Kind::Library) return std::nullopt;
    return StartOf(*o, true);
}

void PuzzleSources::OnPuzzleStarted(const PuzzleStart& start)
{
    // Moving from an optional leaves it engaged, hence the explicit reset. Clearing it before
    // anything else means that a later, unrelated start can't be taken for the made puzzle.
    const std::optional<origin::PuzzleOrigin> launched = std::move(launching);
    launching.reset();
    if (start.link.empty()) {
        playingOrigin = origin::LibraryOrigin(start.number, start.level);
        return;
    }
    // A made puzzle is recognised by its link text, and its origin is then used as it was
    // launched. A start that didn't come through LaunchMadePuzzle, such as a continued game, has
    // its origin read back from the link.
    if (launched && origin::LinkText(*launched) == start.link) {
        playingOrigin = *launched;
        return;
    }
    const origin::LinkReading link = origin::ReadLink(start.link);
    if (link.status == origin::LinkReading::Status::Good) playingOrigin = link.origin;
}

std::string PuzzleSources::TitleLine(const PuzzleStart& playing) const
{
    if (playing.link.empty() || playingOrigin.kind == Kind::Library) return {};
    return origin::TitleOf(playingOrigin);
}

void PuzzleSources::OnMainMenuLaidOut(const MainMenuLayout& menu)
{
    Quorvane::UI::QVPanel* panel = Game().FindPanel(panels::kMainMenu);
    if (panel == nullptr || menu.panel == nullptr) return;
    panel->SetActiveObjectInPanel("SharedPuzzleButton", linkedPuzzle.has_value());
    // The shared button's visibility is already settled above; positions have to wait until the
    // menu has been measured.
    if (!menu.measured) return;
    // Sideways, six rows of finger-sized buttons do not fit a small phone's height: with a link's puzzle
    // offered, New Game and Continue share a row.
    const host::Vec3 q = menu.quit;
    const bool paired = menu.continueShown && linkedPuzzle.has_value() && menu.landscape;
    LayOutLibraryButtons(*menu.panel, q, menu.step, paired);
    // Pairing frees a row, so the rows above are laid out from a Quit position one step lower.
    // With Quit at 0 and a step of 100, separate rows put Continue at 100, New Game at 200, the
    // daily at 300 and the shared puzzle at 400; paired, both library buttons sit at 100, the
    // daily at 200 and the shared puzzle at 300.
    LayOutOriginButtons(paired ? host::Vec3(q.x, q.y - menu.step, q.z) : q, menu.step, menu.landscape);
}

void PuzzleSources::LayOutLibraryButtons(host::Node& panel, host::Vec3 quit, float step, bool paired)
{
    host::Node* newGame = panel.Find("NewGameButton");
    host::Node* resume = panel.Find("ContinuePuzzle");
    const host::Node* daily = panel.Find("DailyPuzzleButton");
    const host::Node* quitButton = panel.Find("QuitGameButton");
    // Every node and rectangle is checked before the first one is changed, so a panel lacking one
    // of them is never left half laid out.
    if (newGame == nullptr || resume == nullptr || daily == nullptr || quitButton == nullptr) return;
    auto* newGameRect = newGame->Get<host::RectTransform>();
    auto* resumeRect = resume->Get<host::RectTransform>();
    const auto* dailyRect = daily->Get<host::RectTransform>();
    const auto* quitRect = quitButton->Get<host::RectTransform>();
    if (newGameRect == nullptr || resumeRect == nullptr || dailyRect == nullptr || quitRect == nullptr) return;
    // A full row is the daily button's width; a half is Quit's, with the same gap as between Settings and Quit.
    const float full = dailyRect->sizeDelta.x;
    const float half = paired ? quitRect->sizeDelta.x : full;
    // Moving each centre by half the difference lines the outer edges up with the full row. For a
    // full width of 400 and a half of 190 the offset is 105: the buttons span -200 to -10 and 10
    // to 200, leaving a gap of 20.
    const float offset = paired ? (full - half) * 0.5f : 0.0f;
    // Widths are written in the unpaired case too, which restores full-width buttons after the
    // menu has been shown paired.
    newGameRect->sizeDelta.x = half;
    resumeRect->sizeDelta.x = half;
    const float newGameRow = paired ? 1.0f : 2.0f;
    newGame->localPosition = host::Vec3(quit.x - offset, quit.y + newGameRow * step, newGame->localPosition.z);
    resume->localPosition = host::Vec3(quit.x + offset, quit.y + step, resume->localPosition.z);
}

void PuzzleSources::LayOutOriginButtons(host::Vec3 quit, float step, bool landscape)
{
    Quorvane::UI::QVPanel* menu = Game().FindPanel(panels::kMainMenu);
    if (menu == nullptr) return;
    const host::Vec3 daily(quit.x, quit.y + 3 * step, quit.z);
    menu->SetPanelObjectLocalPosition("DailyPuzzleButton", daily);
    // `top` follows the highest button, the daily or the shared one above it, and the title lines
    // are placed from it.
    host::Vec3 top = daily;
    menu->SetActiveObjectInPanel("SharedPuzzleButton", linkedPuzzle.has_value());
    if (linkedPuzzle) {
        top.y += step;
        menu->SetPanelObjectLocalPosition("SharedPuzzleButton", top);
        menu->ChangePanelButtonText("SharedPuzzleButton", "Label", PlayCaption(*linkedPuzzle));
    }
    // Only the height is changed; the line's own x and z are read back and kept.
    const auto place = [&](const char* name, float above) {
        host::Vec3 p = menu->GetPanelObjectLocalPosition(name);
        p.y = top.y + above;
        menu->SetPanelObjectLocalPosition(name, p);
    };
    // The title lines keep their places above the top button, as the scene puts them in this variant.
    const TitlePlaces& places = landscape ? landscapePlaces : portraitPlaces;
    place("MenuTitleText", places.titleAboveTopButton);
    place("MenuSubtitleText", places.subtitleAboveTopButton);
}

bool PuzzleSources::OnSelectionWord(const std::string& word)
{
    if (word == "GRADELEFT") {
        // The choices form a ring from -1 (the library) through the grades. With grades 0 to 4,
        // left from -1 gives 4 and right from 4 gives -1.
        selectedGrade = selectedGrade <= -1 ? origin::kGrades - 1 : selectedGrade - 1;
    } else if (word == "GRADERIGHT") {
        selectedGrade = selectedGrade >= origin::kGrades - 1 ? -1 : selectedGrade + 1;
    } else if ((word == "PUZZLELEFT" || word == "PUZZLERIGHT") && selectedGrade >= 0) {
        selectedGrade = -1;  // the first press on the number goes back to the library's puzzle shown before
    } else if ((word == "DIFFICULTYLEFT" || word == "DIFFICULTYRIGHT") && selectedGrade >= 0) {
        // A new puzzle's hint level is its own, apart from the library's.
        const int levels = origin::kHintLevels;
        // Adding `levels` first keeps the left operand of % from going negative, where C++ would
        // give a negative remainder. With four levels, say, left from 0 gives (0 + 4 - 1) % 4 = 3.
        madeLevel = (madeLevel + levels + (word == "DIFFICULTYLEFT" ? -1 : 1)) % levels;
    } else {
        return false;
    }
    Game().RefreshSelection();
    return true;
}

void PuzzleSources::OnSelectionRefreshed(Quorvane::UI::QVPanel& selection)
{
    const char* sub = "GameDifficultyMenuBackgroundPanel";
    const bool library = selectedGrade < 0;
    selection.ChangeSubPanelText(sub, "PuzzleSourceSelectedText",
                                 library ? std::string("Library") : std::string("New ") + origin::GradeName(selectedGrade));
    // For the library only the source text is written here, so the number, difficulty and lock
    // warning already on the panel stand. For a new puzzle they are replaced, since there is no
    // number yet and no lock to warn about.
    if (library) return;
    selection.ChangeSubPanelText(sub, "PuzzleNumberSelectedText", "New");
    selection.ChangeSubPanelText(sub, "DifficultySelectedText", LevelName(madeLevel));
    selection.SetActiveObjectInSubPanel(sub, "PuzzleLockWarningText", false);
}

bool PuzzleSources::TakesLaunch()
{
    // With the library selected the launch is declined. Otherwise true claims it, although the
    // puzzle reaches the cube only in a later OnLateFrame, and each launch draws a new seed.
    if (selectedGrade < 0) return false;
    // A new puzzle at the chosen grade, made on the device; the selection panel stays until it is ready.
    BeginMaking(origin::SeedOrigin(origin::NewRandomSeed(), selectedGrade, madeLevel), panels::kSelection);
    return true;
}

void PuzzleSources::OnDailyPuzzle() { PlayDaily(origin::TodayUtc()); }

void PuzzleSources::PlayDaily(std::int64_t day)
{
    Game().RequestFrames(3);
    const origin::PuzzleOrigin daily = origin::DailyOrigin(day);
    // Tested before the solved list, so a solved daily that is being replayed resumes without the
    // question being asked again.
    if (SavedGameInProgress() && ContinuedOrigin() == daily) {
        // The daily is the game in progress: it goes on where it was left, never from the start.
        Game().ContinueSavedGame();
        return;
    }
    if (Contains(originRecord.solved, origin::LinkText(daily))) {
        const bool today = day == origin::TodayUtc();
        const std::string asked = std::string("You have already solved ") + (today ? "today's" : "this") +
                                  " puzzle (" + origin::TitleOf(daily) + ")." +
                                  (today ? " A new one comes tomorrow." : "") + " Play it again?";
        if (auto* dialog = Game().FindPanel(panels::kOkCancel))
            dialog->ChangePanelText("OkCancelDialogMessageText", asked);
        // The day is kept for OnDialogAnswer, so an OK given after midnight UTC still starts the
        // daily that the question named.
        replayDay = day;
        Game().ShowPanelAsking(panels::kOkCancel, kReplayDaily);
        return;
    }
    StartPuzzleOf(daily, panels::kMainMenu);
}

void PuzzleSources::OnSharedPuzzle()
{
    Game().RequestFrames(3);
    if (!linkedPuzzle) return;
    if (SavedGameInProgress()) {
        // The saved game would be replaced at the next save: the player says so first.
        if (auto* dialog = Game().FindPanel(panels::kOkCancel))
            dialog->ChangePanelText("OkCancelDialogMessageText",
                                    "You have a game in progress. The shared puzzle (" + origin::TitleOf(*linkedPuzzle) +
                                        ") will replace it. Do you wish to continue?");
        Game().ShowPanelAsking(panels::kOkCancel, kReplaceGame);
        return;
    }
    // Copied because StartPuzzleOf resets `linkedPuzzle` when it matches its argument; a reference
    // into the optional would be left pointing at a destroyed value.
    const origin::PuzzleOrigin o = *linkedPuzzle;
    StartPuzzleOf(o, panels::kMainMenu);
}

void PuzzleSources::OnSharePuzzle()
{
    Game().RequestFrames(3);
    Game().HidePanel(panels::kInGameMenu);
    Game().ShowMessageBox(sharing::Share(origin::LinkText(playingOrigin)));
}

bool PuzzleSources::OnDialogAnswer(const Args& args)
{
    const std::string question = FirstDynamic(args);
    // Answers to other questions in the shared OK/Cancel panel are declined before anything is
    // hidden or started.
    if (question != kReplayDaily && question != kReplaceGame) return false;
    const bool ok = FirstOf(args.argList) == "OK";
    Game().HidePanel(panels::kOkCancel);
    if (!ok) {
        Game().ShowPanel(panels::kMainMenu);  // the menu under the question takes the presses again
        return true;
    }
    if (question == kReplayDaily) {
        StartPuzzleOf(origin::DailyOrigin(replayDay), panels::kMainMenu);
    } else if (linkedPuzzle) {
        const origin::PuzzleOrigin o = *linkedPuzzle;
        StartPuzzleOf(o, panels::kMainMenu);
    }
    return true;
}

void PuzzleSources::StartPuzzleOf(const origin::PuzzleOrigin& o, const std::string& returnPanel)
{
    // Starting the linked puzzle by any route here withdraws its offer, including the daily button
    // when the link names that same daily.
    if (linkedPuzzle && *linkedPuzzle == o) linkedPuzzle.reset();
    if (o.kind == Kind::Library) {
        // A library puzzle needs no making and launches at once; the selection panel also goes
        // back to the library, so it no longer stands at a grade.
        selectedGrade = -1;
        Game().LaunchLibraryPuzzle(o.number, o.difficulty, origin::HintSeed(o));
        return;
    }
    BeginMaking(o, returnPanel);
}

void PuzzleSources::BeginMaking(const origin::PuzzleOrigin& o, const std::string& returnPanel)
{
    Game().RequestFrames(3);
    // The maker is created when first needed and kept for later puzzles. If none can be had, the
    // player is told and returned to the menu, and `making` is left as it was.
    if (!puzzleMaker) puzzleMaker = made_puzzle::NewPuzzleMaker();
    if (!puzzleMaker) {
        Game().ShowMessageBox("New puzzles cannot be made in this version of the game.");
        Game().ShowPanel(returnPanel);
        return;
    }
    // From here MakingPuzzle() and HoldsMenus() are true, until OnLateFrame collects the result or
    // the player cancels.
    making = MakingPuzzleState{o, returnPanel, 0, false};
    puzzleMaker->Start(origin::OrderFor(o));
}

void PuzzleSources::OnLateFrame()
{
    if (!making || !puzzleMaker) return;
    // Each waiting frame asks for the next one, which keeps the polling going until the maker
    // delivers.
    Game().RequestFrames(1);
    std::optional<made_puzzle::MadePuzzle> made = puzzleMaker->Poll();
    // The first empty poll raises `frames` to 1 and shows nothing; the second raises it to 2 and
    // opens the notice. A puzzle ready by the second poll therefore never flashes a message box,
    // and `noticeShown` keeps the box from being opened again on later frames.
    if (!made) {
        // Waiting longer than a frame: the player is told what is going on and may cancel.
        if (++making->frames > 1 && !making->noticeShown) {
            making->noticeShown = true;
            const origin::MakeOrder order = origin::OrderFor(making->origin);
            const std::string what = making->origin.kind == Kind::Daily
                                         ? "today's puzzle"
                                         : std::string("a new ") + origin::GradeName(order.grade) + " puzzle";
            Game().ShowMessageBox("Making " + what + "...", kMakingNotice);
            if (auto* box = Game().FindPanel(panels::kMessageBox))
                box->ChangePanelButtonText("MessageBoxOkButton", "Label", "Cancel");
        }
        return;
    }
    // Copied because EndMaking() destroys the state. EndMaking() has to come first: it hides the
    // message box, and would otherwise also hide a failure message that LaunchMadePuzzle puts
    // there.
    const MakingPuzzleState state = *making;
    EndMaking();
    LaunchMadePuzzle(*made, state);
}

void PuzzleSources::EndMaking()
{
    if (!making) return;
    // The message box is shared with other notices, so its button must get its "OK" label back
    // after having read "Cancel".
    if (making->noticeShown) {
        if (auto* box = Game().FindPanel(panels::kMessageBox))
            box->ChangePanelButtonText("MessageBoxOkButton", "Label", "OK");
        Game().HidePanel(panels::kMessageBox);
    }
    making.reset();
}

bool PuzzleSources::OnMakingNoticeAnswer(const Args& args)
{
    if (FirstDynamic(args) != kMakingNotice) return false;
    // The making may already be over when the press arrives; then only the box is closed, and no
    // menu is brought back.
    if (!making) {
        Game().HidePanel(panels::kMessageBox);
        return true;
    }
    // The panel's name is copied out first, since EndMaking() clears the state that holds it.
    const std::string back = making->returnPanel;
    if (puzzleMaker) puzzleMaker->Cancel();
    EndMaking();
    Game().ShowPanel(back);
    return true;
}

void PuzzleSources::LaunchMadePuzzle(const made_puzzle::MadePuzzle& made, const MakingPuzzleState& state)
{
    const PuzzleStart start = StartOf(state.origin, false);
    // Set only around the launch, for OnPuzzleStarted to pick up. The reset after the call also
    // covers a failed launch, in which nothing may have consumed it.
    launching = state.origin;
    // A new puzzle's hint level is its own: the library's, which the saved record keeps, stays as it was.
    const bool launched = Game().LaunchPuzzleString(made.puzzleString, start, false);
    launching.reset();
    if (!launched) {
        Game().ShowMessageBox("The new puzzle could not be made. Please try again.");
        Game().ShowPanel(panels::kMainMenu);
    }
}

void PuzzleSources::OnGameSaving(GameSave& save)
{
    // Changes are made to a copy, which replaces `originRecord` only after it has been written; a
    // failed write leaves the record in memory as before.
    PuzzleOriginRecord side = originRecord;
    // A library game clears the saved link and solution, so an earlier daily's link isn't attached
    // to it. The lists of played and solved puzzles stay.
    if (playingOrigin.kind == Kind::Library) {
        side.savedLink.clear();
        side.savedSolution.clear();
    } else {
        const std::string link = origin::LinkText(playingOrigin);
        side.savedLink = link;
        // The solution's fingerprint is stored beside the link, tying the link to the puzzle in
        // this very record.
        side.savedSolution = SolutionFingerprint(save.record.puzzleString);
        Remember(side.played, link);
        if (save.record.isPuzzleComplete) Remember(side.solved, link);
    }
    side.forSave = save.fingerprint;
    // The comparison includes `forSave`, so the file is rewritten when the game's fingerprint
    // changes, and skipped when nothing did.
    if (side == originRecord) return;
    // The record about to be written is believed with its origin only; without the file on disk the
    // record is not written either, and the player is told.
    const Quorvane::UserData::SaveResult written = SaveOriginRecord(side, save.onDiskFingerprint);
    if (!written.ok) {
        Game().ShowMessageBox("Your game could not be saved. " + written.reason);
        // Tells the caller that the player has already seen a message about this failure, while
        // the next flag asks for the game record on disk to be left as it is.
        save.failureShown = true;
        save.keepRecordOnDisk = true;
        return;
    }
    originRecord = std::move(side);
}
