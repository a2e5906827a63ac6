// desktop_keys.h: the keyboard's own ways through the game: Shift and an arrow move the selection one cell
// on the screen's way, across the cube's edges onto the next face, turning that face toward the player;
// Escape closes the open panel as its close or back button does.
#pragma once

#include "game/game_feature.h"
#include "host/math.h"

class DesktopKeys : public GameFeature {
public:
    void OnLateFrame() override;

    // One cell on from the selected one, toward the screen's direction (dx, dy) (right and up positive).
    void MoveSelection(int dx, int dy);
    // Clicks the open panel's close, back or cancel button (or its only OK); false when none is open.
    bool CloseOpenPanel();
    bool Turning() const { return turnDegreesLeft > 0.0f; }

private:
    PuzzleElement* NeighbourOf(PuzzleElement& cell, host::Vec3 direction) const;
    PuzzleElement* CellAt(int face, host::Vec3 where) const;
    float CellPitch() const;
    void KeepInView(const PuzzleElement& cell, host::Vec3 onward, host::Vec3 screenWay);
    void AdvanceTurn();

    // The turn under way that brings the selection's face to the player: about a world axis.
    host::Vec3 turnAxis{0.0f};
    float turnDegreesLeft = 0.0f;
};
