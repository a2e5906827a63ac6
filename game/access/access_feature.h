// access_feature.h: the game for a player who cannot see the screen or use a pointer. It keeps the keyboard's
// focus (Tab and Shift+Tab through every button a press reaches and the cube's selected cell, kept inside a
// modal panel and given back where it was when the panel closes; Enter or Space presses the focused button),
// draws a ring round it once the keyboard is used, hands the screen's elements to assistive technology
// whenever they change and announces what the player did: the selected cell, each edit, a panel's words.
#pragma once

#include <string>
#include <vector>

#include "game/access/cell_words.h"
#include "game/access/focus_ring.h"
#include "game/access/screen_reading.h"
#include "game/game_feature.h"
#include "host/math.h"

class AccessFeature : public GameFeature {
public:
    // The id of the cube's selected cell in the tree.
    static constexpr const char* kCellId = "cell";

    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnCellsChanging() override;
    void OnCellsChanged(const PuzzleElement* focus) override;
    void OnLateFrame() override;

    // The element the keyboard is on (an id of the tree); empty for none.
    const std::string& Focus() const { return focus; }
    // Its name, for tests and the desktop: a button's label, the cell's description.
    std::string FocusName() const;
    bool RingShown() const { return ringShown; }
    const host::AccessTree& Tree() const { return tree; }

private:
    void ReadTree();
    std::vector<std::string> Focusable() const;
    bool IsFocusable(const std::string& id) const;
    void MoveFocus(int step);
    bool PressFocused();
    bool Press(const std::string& id);
    void FollowDialogs();
    void PlaceRing();
    void AnnounceChanges();
    void Say(std::string text);
    puzzle::FaceWords FaceWords() const;

    ScreenReading screen;
    host::AccessTree tree;        // as last read, the cell and the focus included
    host::AccessTree published;   // as last handed to the output
    bool everPublished = false;
    std::string focus;
    bool ringShown = false;
    FocusRing ring;
    float lastRead = -1e9f;
    bool edited = false;

    // Where the focus was when each dialog over it opened: given back when that dialog closes.
    struct Opened {
        std::string under;  // the dialog below (empty: play)
        std::string focus;
    };
    std::vector<Opened> opened;
    std::string topDialog;
    bool dialogsRead = false;

    // Announcements.
    std::vector<std::string> pending;
    std::vector<CellContent> beforeEdit;
    int lastPosition = -1;
    bool selectionToSay = false;
    bool quietSelection = true;   // a new puzzle's first selection is not news
    host::Quat lastCubeTurn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::pair<std::string, std::string>> lastTexts;  // texts of the shown dialogs, by id
    std::vector<std::string> lastDialogs;
    std::vector<std::pair<std::string, bool>> lastToggles;
};
