// play_settings.h: the settings panel (from the main menu and the game menu), the settings file and the
// settings' effects: the cube's play aids, the theme and (through the game's relay) the timer.
#pragma once

#include <string>

#include "game/aids/themes.h"
#include "game/game_feature.h"
#include "game/settings.h"

class PlaySettings : public GameFeature {
public:
    const std::string FILENAME_SETTINGS = "settings.json";
    const GameSettings& Settings() const { return settings; }

    void OnAttach() override;
    void OnStartUp(std::string& notice) override;
    void OnLayoutTurned(bool) override { RefreshSettingsPanel(); }

private:
    void ShowSettingsPanel(const std::string& returnTo);
    void RefreshSettingsPanel();
    bool OnSettingsWord(const std::string& word);
    void ApplySettings();
    void SaveSettings();

    GameSettings settings;
    ThemePainter themePainter;
    std::string returnPanel;  // the panel the settings panel was opened from
};
