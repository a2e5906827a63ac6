// play_aids.h: which play aids are on, and the colours the aids are drawn in.
#pragma once

#include "host/math.h"

struct PlayAidSettings {
    bool highlights = false;             // houses and same digit tinted, marks of that digit stand out
    bool conflicts = false;              // clashing digits drawn in the error colour with a pattern
    bool autoRemovePencilMarks = false;  // a digit takes its pencil marks out of every house it lies in
    bool fixedPencilSlots = false;       // each pencil mark in its own slot of a 3x3 grid
    bool digitsLeft = false;             // digit buttons count the positions still lacking their digit
    bool givensApart = false;            // given digits drawn bold in an ink of their own
    friend bool operator==(const PlayAidSettings&, const PlayAidSettings&) = default;
};

struct PlayAidColours {
    host::Color houseTint{0.55f, 0.7f, 1.0f, 1.0f};  // mixed into the tiles of the selected cell's houses
    float houseAmount = 0.22f;
    host::Color sameDigitTint{0.3f, 0.5f, 0.95f, 1.0f};  // mixed into tiles holding the selected digit
    float sameDigitAmount = 0.45f;
    host::Color outline{0.85f, 0.35f, 0.0f, 1.0f};        // the frame of the selected cell
    host::Color conflict{0.8f, 0.05f, 0.05f, 1.0f};       // clashing digits and their corner marks
    host::Color pencilHighlight{0.05f, 0.3f, 0.9f, 1.0f}; // pencil marks of the selected digit
    host::Color digitInk{0.1f, 0.13f, 0.24f, 1.0f};       // the digit buttons' digits
    host::Color givenInk{0.0f, 0.0f, 0.0f, 1.0f};         // given digits, when drawn apart from entries
    float dimAlpha = 0.28f;                               // a digit button whose digit is placed everywhere
};
