// panel_table.cpp: the table of the game's panels.
#include "game/panel_table.h"

#include "game/player_controller.h"

namespace {

using P = PlayerController;
using panels::kMainMenu;

}  // namespace

// Built on the first call and never changed afterwards, so references to it and pointers to its
// rows stay good between calls. Rows are filled by position, so they must follow the field order
// of PanelRow. Row order also decides what Escape closes: DesktopKeys::CloseOpenPanel walks from
// the last row to the first, so with the in-game menu and the message box both open, the message
// box goes first.
const std::vector<PanelRow>& PanelTable()
{
    // In the order the screen fit measures the shown boxes.
    static const std::vector<PanelRow> table = {
        {kMainMenu, "MainMenuPanel", "MainMenuPanel_LS", "", &P::MainMenuCommands, &P::OnMainMenuPanelStateChanged,
         "", PanelFit::MenuBox, true, true},
        {panels::kSelection, "GameDifficultySelectionPanelv2", "GameDifficultySelectionPanelv2_LS", "",
         &P::SelectionCommands, &P::OnGameDifficultySelectionPanelV2StateChange, kMainMenu, PanelFit::MenuBox, true,
         true},
        {panels::kInGameMenu, "InGameMenuPanel", "InGameMenuPanel_LS", "", &P::InGameMenuCommands, nullptr, "",
         PanelFit::MenuBox, true, false},
        {panels::kInstructions, "GameInstructionsPanel", "GameInstructionsPanel_LS", "", &P::InstructionsCommands,
         nullptr, "", PanelFit::MenuBox, true, false},
        {panels::kErrorCount, "ErrorCountPanel", nullptr, "", &P::ErrorCountCommands, nullptr, "", PanelFit::MenuBox,
         true, false},
        {panels::kOkCancel, "OkCancelDialogPanel", "OkCancelDialogPanel_LS", "", &P::OkCancelCommands, nullptr, "",
         PanelFit::MenuBox, true, false},
        {panels::kMessageBox, "MessageBoxPanel", "MessageBoxPanel_LS", "MessageBoxText", &P::MessageBoxCommands,
         nullptr, "", PanelFit::MenuBox, true, false},
        {panels::kSettings, "SettingsPanel", "SettingsPanel_LS", "", nullptr, nullptr, "", PanelFit::MenuBox, true,
         false},
        {panels::kStatistics, "StatisticsPanel", "StatisticsPanel_LS", "", nullptr, nullptr, kMainMenu,
         PanelFit::None, true, false},
        {panels::kCalendar, "CalendarPanel", "CalendarPanel_LS", "", nullptr, nullptr, kMainMenu, PanelFit::MenuBox,
         true, false},
        {panels::kStep, "StepPanel", "StepPanel_LS", "", nullptr, nullptr, "", PanelFit::StepPanel, false, false},
    };
    return table;
}

// Compares the text of the name exactly, and the first match wins, so each row needs a name of its
// own. The row belongs to the table; callers must not free it.
const PanelRow* FindPanelRow(const std::string& name)
{
    for (const PanelRow& row : PanelTable())
        if (name == row.name) return &row;
    // Variant settings are not names: "MainMenuPanel" finds the first row, "MainMenuPanel_LS" ends
    // here with null, which callers must expect.
    return nullptr;
}
