// cell_frame.h: where the selected cell's frame lies in its cell, for the outline that draws it and for the
// pencil marks, which keep inside it.
#pragma once

namespace cell_frame {

// In cell widths from the cell's centre: the frame's bars run along each side, kWidth thick, their outer
// edge just inside the cell's border.
constexpr float kOuter = 0.48f;
constexpr float kWidth = 0.08f;
constexpr float kInner = kOuter - kWidth;
// The room kept between the frame's inner edge and the nearest pencil mark.
constexpr float kMarkClearance = 0.03f;

}  // namespace cell_frame
