// app_keys.h: the keys the game reacts to, named independently of any window system.
#pragma once

namespace app {

enum class Key {
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Clear,   // Backspace or Delete
    Pencil,  // P
    Left, Right, Up, Down,  // arrows, and A, D, W, S
    Other,
};

// Key::Digit1 + (d - 1) for d in 1..9.
inline Key DigitKey(int d) { return Key(int(Key::Digit1) + d - 1); }

}  // namespace app
