// button_press.h: finding an on-screen button the way a player finds it: shown, and not covered.
#pragma once

#include <string>

#include "host/math.h"

namespace host {

class Node;
class Scene;

struct ButtonSearch {
    enum class Outcome { Missing, Covered, Pressable };
    Outcome outcome = Outcome::Missing;
    Node* node = nullptr;  // the button (also when covered)
    Vec2 point{0};         // its centre on the screen, where a press lands
    bool Pressable() const { return outcome == Outcome::Pressable; }
};

// The active button node named `name` (a player may tap a disabled one too: it does nothing).
ButtonSearch FindButtonNamed(Scene& scene, const std::string& name);
// The active, interactable button whose click target is `target` ("Type.Method"); among several, the
// first that no other element covers.
ButtonSearch FindButtonFor(Scene& scene, const std::string& target);

}  // namespace host
