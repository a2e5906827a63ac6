// play_settings.cpp: the settings panel, the settings file and the settings' effects.
#include "game/aids/play_settings.h"

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "host/scene.h"

namespace {

using Store = Quorvane::UserData::UserGameData<GameSettings>;
using Args = Quorvane::UI::QVButtonSelectEventArgs;

// For a path without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string
// is returned.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

void PlaySettings::OnAttach()
{
    // The handler keeps the bare pointer, so `from` must outlive it, as the panel name constants
    // do. The game menu is hidden before the settings panel shows, and CLOSE brings it back
    // through returnPanel.
    const auto opener = [this](const char* from) -> ClickHandler {
        return [this, from](const Args&) {
            if (std::string(from) == panels::kInGameMenu) Game().HidePanel(from);
            ShowSettingsPanel(from);
            return true;
        };
    };
    Game().AddCommands(panels::kMainMenu, {{"SETTINGS", opener(panels::kMainMenu)}});
    Game().AddCommands(panels::kInGameMenu, {{"SETTINGS", opener(panels::kInGameMenu)}});
    std::vector<PanelCommand> words = {{"CLOSE", [this](const Args&) {
                                            Game().HidePanel(panels::kSettings);
                                            if (!returnPanel.empty()) Game().ShowPanel(returnPanel);
                                            return true;
                                        }}};
    for (const SettingRow& row : SettingsTable()) {
        // Each handler owns a copy of its word and looks the row up again when pressed, so it does
        // not depend on this loop's row.
        const std::string word = row.word;
        words.push_back({word, [this, word](const Args&) { return OnSettingsWord(word); }});
    }
    Game().AddCommands(panels::kSettings, std::move(words));
}

void PlaySettings::OnStartUp(std::string& notice)
{
    auto loaded = Store::LoadGameData(FILENAME_SETTINGS);
    // With no record the defaults apply. The player is told only if a file was set aside, so
    // having neither a record nor a damaged file passes silently.
    settings = loaded.record ? *loaded.record : GameSettings();
    if (!loaded.setAside.empty()) {
        const std::string kept = FileNameOf(loaded.setAside.front());
        const std::string told =
            loaded.fromBackup ? "Your settings could not be read, so the ones saved before them are used. "
                                "The damaged file was kept as " + kept + "."
                              : "Your settings could not be read, so the game uses its default settings. "
                                "The damaged file was kept as " + kept + ".";
        // The notice may already carry text from another feature, so this is appended after a
        // blank line instead of replacing it.
        notice += (notice.empty() ? "" : "\n\n") + told;
    }
    ApplySettings();
}

void PlaySettings::ApplySettings()
{
    PuzzleCubeController& cube = Game().CubeForEdit();
    // Compared before the next line overwrites cube.aids; afterwards the two would always be equal
    // and the marks would never move.
    const bool slotsChanged = cube.aids.fixedPencilSlots != settings.aids.fixedPencilSlots;
    cube.aids = settings.aids;
    if (slotsChanged) {
        // Pencil marks move to their new slots at once.
        for (const auto& face : cube.cubeGrid) {
            if (!face) continue;
            for (PuzzleElement* cell : face->PuzzleElementList()) {
                // Only cells showing pencil marks are rebuilt; final digits and empty cells do not
                // depend on the slot setting.
                if ((cell->flag & PuzzleGrid::FLAGS::PENCIL) == 0 || cell->isEmpty()) continue;
                cell->DestroyAllNodes();
                cube.CreateNodesForNumberValues(cell);
            }
        }
    }
    Game().SettingsApplied(settings);
    // The main menu's parent is handed over as the canvas, so the painter reaches the other panels
    // under it too. Without that panel it gets nullptr and leaves the panels unpainted.
    host::Node* menu = View().PanelNode(panels::kMainMenu);
    themePainter.Apply(FindTheme(settings.theme), Game().Scene(), cube, menu != nullptr ? menu->Parent() : nullptr,
                       View().PuzzleCanvas());
}

void PlaySettings::SaveSettings()
{
    const Quorvane::UserData::SaveResult result = Store::SaveGameData(FILENAME_SETTINGS, settings);
    if (result.ok) return;
    // The settings stay in force for this session; the player must know they will not be kept.
    Game().ShowMessageBox("Your settings could not be saved. " + result.reason);
    Game().ShowPanel(panels::kSettings);
}

void PlaySettings::ShowSettingsPanel(const std::string& returnTo)
{
    Game().RequestFrames(3);
    // Remembered for the CLOSE handler, which shows this panel again unless the name is empty.
    returnPanel = returnTo;
    // The labels are found among the buttons on screen, so they are filled in once the panel shows.
    Game().ShowPanel(panels::kSettings);
    RefreshSettingsPanel();
}

void PlaySettings::RefreshSettingsPanel()
{
    Quorvane::UI::QVPanel* p = Game().FindPanel(panels::kSettings);
    if (p == nullptr) return;
    const SystemPreferences system{Game().Scene().device.prefersReducedMotion};
    for (const SettingRow& row : SettingsTable()) {
        // The theme row comes first because it has a caption to show and not an on/off state. The
        // player's own choice is tested before the system's: a setting switched off here but asked
        // for by the system reads "On (system)", while one switched on here reads plain "On".
        const std::string value = row.IsTheme()           ? FindTheme(settings.theme).caption
                                  : row.Get(settings)     ? "On"
                                  : row.OnBySystem(system) ? "On (system)"
                                                           : "Off";
        p->ChangePanelButtonText(row.button, "Label", std::string(row.caption) + ": " + value);
    }
}

bool PlaySettings::OnSettingsWord(const std::string& word)
{
    const SettingRow* found = nullptr;
    for (const SettingRow& row : SettingsTable())
        if (word == row.word) found = &row;
    // A word that no row has changes nothing and saves nothing.
    if (found == nullptr) return false;
    if (found->IsTheme()) {
        const std::vector<Theme>& themes = Themes();
        size_t i = 0;
        while (i < themes.size() && themes[i].name != settings.theme) ++i;
        // Steps to the next theme and wraps round: with three themes, index 2 goes to 3 % 3 = 0. A
        // stored name that no theme has leaves i at 3, so 4 % 3 = 1 picks the second theme, which
        // fits FindTheme treating unknown names as the first.
        settings.theme = themes[(i + 1) % themes.size()].name;
    } else {
        // A reference into settings itself, so flipping it changes the record that is applied and
        // saved below.
        bool& on = found->field(settings);
        on = !on;
    }
    // Saving comes last: if it fails, the new value is already in force and on the label, and the
    // message box appears over a finished change.
    ApplySettings();
    RefreshSettingsPanel();
    SaveSettings();
    return true;
}
