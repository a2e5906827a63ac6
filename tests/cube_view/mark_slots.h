// mark_slots.h: where the cube's pencil marks stand in their cell, along the face's x (right) and y (down)
// from its centre: spread in halves or thirds, pulled in to keep clear of the selected cell's frame, and
// moved down by the font's offset, which shrinks with the marks.
#pragma once

namespace mark_slots {

constexpr float kHalf = 0.214f;   // the outer slots of four marks
constexpr float kThird = 0.266f;  // the outer slots of five to nine, or of fixed places
// The font's offset down the face: a full-size digit's, and a mark's at its scale.
constexpr float Down(float scale) { return 0.06f * scale; }

}  // namespace mark_slots
