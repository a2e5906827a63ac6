// fill_candidates.h: writes every empty cell's candidates as its pencil marks in one undoable edit, from
// the game menu or the C key.
#pragma once

#include "game/game_feature.h"

class FillCandidates : public GameFeature {
public:
    void OnAttach() override;
    void OnLateFrame() override;
    // Every cell without a final digit takes as its marks the digits that no final digit of its houses,
    // on any face, rules out. One step for undo; the cells' own marks are replaced.
    void Fill();
};
