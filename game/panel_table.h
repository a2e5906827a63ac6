// panel_table.h: every menu panel of the game in one table: its variants, its handlers, the panel it goes
// back to and how the screen fit treats it. Registration, the choice of variants at start-up, the turn to
// the other variants when the screen turns and the screen fit all read it.
#pragma once

#include <string>
#include <vector>

#include "game/game_feature.h"

class PlayerController;

// How the screen fit treats a panel: its "Box" kept clear of the canvas elements (a menu panel), sized
// beside the face turned to the player (the step panel), or not at all.
enum class PanelFit { None, MenuBox, StepPanel };

struct PanelRow {
    // The panel's name: the first entry of its buttons' click strings, and how the game names it.
    const char* name;
    // The scene settings of PlayerController that give its variants; no landscape one: one for both shapes.
    const char* portrait;
    const char* landscape;
    // The child text that the message box's text goes into; empty for other panels.
    const char* textTag;
    // The controller's own command words for the panel; null when all of them come from features.
    std::vector<PanelCommand> (PlayerController::*commands)();
    void (PlayerController::*stateChanged)(Quorvane::UI::QVPanel*, Quorvane::UI::QVPanelStateChangeEventArgs&);
    // The panel shown again when this one closes; empty when none is or it depends on where it was opened.
    const char* returnsTo;
    PanelFit fit;
    // False for a panel on the in-game canvas whose buttons call the game directly.
    bool registered;
    // Its clicks wait while a feature holds the menus (a puzzle being made).
    bool waitsWhileHeld;
};

const std::vector<PanelRow>& PanelTable();
const PanelRow* FindPanelRow(const std::string& name);

// Panel names the controller and the features use.
namespace panels {
inline constexpr const char* kMainMenu = "MainMenuPanel";
inline constexpr const char* kSelection = "GameDifficultySelectionPanelv2";
inline constexpr const char* kInGameMenu = "InGameMenuPanel";
inline constexpr const char* kInstructions = "GameInstructionsPanel";
inline constexpr const char* kErrorCount = "ErrorCountPanel";
inline constexpr const char* kOkCancel = "OkCancelDialogPanel";
inline constexpr const char* kMessageBox = "MessageBoxPanel";
inline constexpr const char* kSettings = "SettingsPanel";
inline constexpr const char* kStatistics = "StatisticsPanel";
inline constexpr const char* kStep = "StepPanel";
inline constexpr const char* kCalendar = "CalendarPanel";
}  // namespace panels
