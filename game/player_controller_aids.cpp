// player_controller_aids.cpp: undo and redo of the player's edits, the settings panel, and the settings and
// undo-history files.
#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "model/cube_topology.h"

namespace {

template <class Record>
using Store = Quorvane::UserData::UserGameData<Record>;

const char* OnOff(bool on) { return on ? "On" : "Off"; }

// With no slash in the path, find_last_of gives npos and npos + 1 wraps to 0, so the whole string
// comes back; "saves/settings.json" gives "settings.json".
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Undo and redo

void PlayerController::RecordEdit(const CubeContent& before, const PuzzleElement* focus)
{
    // The caller must capture `before` ahead of its edit and call this after it: the step is the
    // difference between that capture and the cube as it stands now.
    if (!puzzleOnCube) return;
    UndoStep step;
    // -1 stands for no focus cell; ApplyUndoStep then keeps whatever cell is selected at that
    // time.
    step.focusCell = focus != nullptr ? cube::CellIndex(focus->side, focus->x, focus->y) : -1;
    step.changes = DiffCubeContent(before, CaptureCubeContent(*puzzleCubeCtrl));
    undoHistory.Record(std::move(step));
}

void PlayerController::OnUndoPressed()
{
    RequestFrames(3);
    // Only during play: with a menu up the cube is not the player's to change.
    if (!puzzleOnCube || panelManager->ModalPanel() != nullptr) return;
    // Undo gives null when there is nothing to take back. The true makes ApplyUndoStep write each
    // change's `before` value.
    if (const UndoStep* step = undoHistory.Undo()) ApplyUndoStep(*step, true);
}

void PlayerController::OnRedoPressed()
{
    RequestFrames(3);
    if (!puzzleOnCube || panelManager->ModalPanel() != nullptr) return;
    // The mirror of OnUndoPressed: the same guard, but each change's `after` value is written.
    if (const UndoStep* step = undoHistory.Redo()) ApplyUndoStep(*step, false);
}

// Plays one recorded step in either direction. The cells are restored first, because the
// selection, the completion check and the aids that follow all depend on what the cells hold.
void PlayerController::ApplyUndoStep(const UndoStep& step, bool undo)
{
    for (const PositionChange& c : step.changes) RestorePosition(*puzzleCubeCtrl, c.position, undo ? c.before : c.after);
    PuzzleElement* focus = puzzleCubeCtrl->selectedElement;
    if (step.focusCell >= 0) {
        const cube::CellCoord c = cube::DecodeCell(step.focusCell);
        focus = puzzleCubeCtrl->cubeGrid[c.face]->grid[c.x][c.y];
    }
    // Selecting again gives the tiles and the digit buttons the state of the restored cells.
    if (focus != nullptr) puzzleCubeCtrl->selectElement(focus);
    // mayComplete is true for a redo only, which can put the last digit back; an undo never asks
    // for the completion message.
    AfterCellsChanged(!undo);
    puzzleCubeCtrl->RefreshAids();
}

// Needs savedGameData to be filled, as it is read without a check. The puzzle number and the cube
// string are stored beside the steps so that RestoreUndoHistory can tell whether the history
// belongs to the save it finds.
void PlayerController::SaveUndoHistory()
{
    UndoHistoryRecord record;
    record.puzzle = lastPuzzlePlayed;
    record.cube = savedGameData->puzzleString;
    record.cursor = undoHistory.Cursor();
    record.steps = undoHistory.Steps();
    const Quorvane::UserData::SaveResult result = Store<UndoHistoryRecord>::SaveGameData(FILENAME_UNDOHISTORY, record);
    // A message already shown for an earlier failure is left standing. Setting the flag keeps the
    // caller from hiding this one.
    if (!result.ok && !saveFailureShown) {
        panelManager->ShowMessageBox("Your game was saved, but its undo history could not be. " + result.reason);
        saveFailureShown = true;
    }
}

void PlayerController::RestoreUndoHistory()
{
    // Cleared before anything is read, so each early return below leaves an empty history instead
    // of steps from another game.
    undoHistory.Clear();
    auto loaded = Store<UndoHistoryRecord>::LoadGameData(FILENAME_UNDOHISTORY);
    if (!loaded.record) return;
    // A history written with another save (an older backup, a save that failed) does not fit this cube.
    const UndoHistoryRecord& r = *loaded.record;
    // Both must match: the number alone would accept a history taken at another point of the same
    // puzzle, whose steps would put wrong values into the cells.
    if (r.puzzle != savedGameData->currentPuzzle || r.cube != savedGameData->puzzleString) return;
    undoHistory.Assign(r.steps, r.cursor);
}

// ---------------------------------------------------------------------------------------------------------
// Settings

void PlayerController::SetUpSettings()
{
    // The variant must be chosen before the panel is registered, since later calls find it through
    // SettingsPanel. A 1920 x 1080 view has an aspect of about 1.78 and takes the landscape panel;
    // 1080 x 1920 gives about 0.56 and keeps the portrait one. A square view counts as landscape,
    // and without a camera the portrait panel stays.
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    if (camera != nullptr && camera->aspect >= 1.0f && SettingsPanel_LS) SettingsPanel = SettingsPanel_LS;
    if (SettingsPanel) {
        panelManager->CreateAndAddPanel(
            SettingsPanel, "SettingsPanel", "",
            [this](QVPanel* s, QVButtonSelectEventArgs& a) { OnSettingsPanelObjectClick(s, a); }, nullptr);
    }

    auto loaded = Store<GameSettings>::LoadGameData(FILENAME_SETTINGS);
    settings = loaded.record ? *loaded.record : GameSettings();
    // Tested apart from the record, because a damaged file may have been set aside even though the
    // backup gave usable settings.
    if (!loaded.setAside.empty()) {
        const std::string kept = FileNameOf(loaded.setAside.front());
        const std::string notice =
            loaded.fromBackup ? "Your settings could not be read, so the ones saved before them are used. "
                                "The damaged file was kept as " + kept + "."
                              : "Your settings could not be read, so the game uses its default settings. "
                                "The damaged file was kept as " + kept + ".";
        // Appended after a blank line, so a notice already waiting about the saved game is kept.
        damagedSaveNotice += (damagedSaveNotice.empty() ? "" : "\n\n") + notice;
    }
    ApplySettings();
}

void PlayerController::ApplySettings()
{
    // Compared before the next line overwrites the cube's aids; afterwards the two would always be
    // equal and the marks would never move.
    const bool slotsChanged = puzzleCubeCtrl->aids.fixedPencilSlots != settings.aids.fixedPencilSlots;
    puzzleCubeCtrl->aids = settings.aids;
    if (slotsChanged) {
        // Pencil marks move to their new slots at once.
        for (const auto& face : puzzleCubeCtrl->cubeGrid) {
            if (!face) continue;
            for (PuzzleElement* cell : face->PuzzleElementList()) {
                // Only cells that hold pencil marks are rebuilt; digits and empty cells do not
                // depend on the slot setting.
                if ((cell->flag & PuzzleGrid::FLAGS::PENCIL) == 0 || cell->isEmpty()) continue;
                // The old nodes go before new ones are made. The new ones are built after the
                // cube's aids were replaced above, so they follow the new slot setting.
                cell->DestroyAllNodes();
                puzzleCubeCtrl->CreateNodesForNumberValues(cell);
            }
        }
    }
    SetPlayTimerShown(settings.showTimer);
    // The canvas is reached through the main menu panel's parent and stays null when there is no
    // such panel.
    host::Node* menuCanvas = MainMenuPanel ? MainMenuPanel->Parent() : nullptr;
    themePainter.Apply(FindTheme(settings.theme), GetScene(), *puzzleCubeCtrl, menuCanvas, puzzleCanvas.Get());
}

void PlayerController::SaveSettings()
{
    const Quorvane::UserData::SaveResult result = Store<GameSettings>::SaveGameData(FILENAME_SETTINGS, settings);
    if (result.ok) return;
    // The settings stay in force for this session; the player must know they will not be kept.
    panelManager->ShowMessageBox("Your settings could not be saved. " + result.reason);
    ShowPanel(SettingsPanel);
}

void PlayerController::ShowSettingsPanel(const host::NodeRef& returnTo)
{
    RequestFrames(3);
    // Kept until CLOSE, which shows this panel again; a null reference means that nothing is shown
    // in its place.
    settingsReturnPanel = returnTo;
    RefreshSettingsPanel();
    ShowPanel(SettingsPanel);
}

void PlayerController::RefreshSettingsPanel()
{
    QVPanel* p = panelManager->FindQVPanel(SettingsPanel);
    if (p == nullptr) return;
    const PlayAidSettings& a = settings.aids;
    p->ChangePanelButtonText("HighlightsButton", "Label", std::string("Highlights: ") + OnOff(a.highlights));
    p->ChangePanelButtonText("ConflictsButton", "Label", std::string("Show conflicts: ") + OnOff(a.conflicts));
    p->ChangePanelButtonText("AutoRemoveButton", "Label",
                             std::string("Remove pencil marks: ") + OnOff(a.autoRemovePencilMarks));
    p->ChangePanelButtonText("FixedSlotsButton", "Label",
                             std::string("Marks in fixed places: ") + OnOff(a.fixedPencilSlots));
    p->ChangePanelButtonText("DigitsLeftButton", "Label", std::string("Digits left: ") + OnOff(a.digitsLeft));
    p->ChangePanelButtonText("TimerButton", "Label", std::string("Timer: ") + OnOff(settings.showTimer));
    // The settings hold the theme's name, while the button shows its caption, so the label goes
    // through FindTheme.
    p->ChangePanelButtonText("ThemeButton", "Label", "Theme: " + FindTheme(settings.theme).caption);
}

void PlayerController::OnSettingsPanelObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (args.argList.empty()) return;
    const std::string& word = args.argList.front();
    PlayAidSettings& a = settings.aids;
    // Closing needs no save, because each change below was already applied and written when it was
    // made.
    if (word == "CLOSE") {
        HidePanel(SettingsPanel);
        if (settingsReturnPanel) ShowPanel(settingsReturnPanel);
        return;
    }
    if (word == "HIGHLIGHTS") {
        a.highlights = !a.highlights;
    } else if (word == "CONFLICTS") {
        a.conflicts = !a.conflicts;
    } else if (word == "AUTOREMOVE") {
        a.autoRemovePencilMarks = !a.autoRemovePencilMarks;
    } else if (word == "FIXEDSLOTS") {
        a.fixedPencilSlots = !a.fixedPencilSlots;
    } else if (word == "DIGITSLEFT") {
        a.digitsLeft = !a.digitsLeft;
    } else if (word == "TIMER") {
        settings.showTimer = !settings.showTimer;
    } else if (word == "THEME") {
        const std::vector<Theme>& themes = Themes();
        // Finds the current theme and steps to the next, wrapping at the end: with three themes,
        // index 2 leads to (2 + 1) % 3 = 0. A name not in the list leaves i at 3, which leads to
        // index 1. The list must not be empty, or the remainder would divide by zero.
        size_t i = 0;
        while (i < themes.size() && themes[i].name != settings.theme) ++i;
        settings.theme = themes[(i + 1) % themes.size()].name;
    } else {
        // An unknown word changes nothing, so nothing is applied or written.
        return;
    }
    // Saving comes last, so that if it fails the change is already in force and the labels already
    // show it when the message appears.
    ApplySettings();
    RefreshSettingsPanel();
    SaveSettings();
}
