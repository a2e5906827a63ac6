// library_entry.h: one puzzle of the library as the library document and its compact form hold it.
#pragma once

#include <array>
#include <string>

#include "model/cube_topology.h"

namespace puzzle {

struct LibraryEntry {
    std::string text;  // the 486-character puzzle string
    double rating = 0.0;
    std::string label;
    int score = 0;
    std::array<int, cube::kFaces> givensPerFace{};
};

}  // namespace puzzle
