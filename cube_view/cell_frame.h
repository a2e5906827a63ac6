// cell_frame.h: where the selected cell's frame lies in its cell, for the outline that draws it and for the
// pencil marks, which keep inside it.
#pragma once

namespace cell_frame {

// In cell widths from the cell's centre: the frame's bars run along each side, `width` thick, their outer
// edge just inside the cell's border; `clearance` is the room kept between the frame's inner edge and the
// nearest pencil mark.
struct Geometry {
    float outer, width, clearance;
    constexpr float Inner() const { return outer - width; }
};

// Seen from afar the frame is bold so that the small cell's selection shows.
constexpr Geometry kFar{0.48f, 0.08f, 0.03f};
// Close up (the face view) a cell is large on the screen: a thinner frame at its border still shows and
// leaves room for three rows of marks large enough to read.
constexpr Geometry kCloseUp{0.495f, 0.035f, 0.015f};

constexpr const Geometry& For(bool closeUp) { return closeUp ? kCloseUp : kFar; }

}  // namespace cell_frame
