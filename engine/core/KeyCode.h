// Key codes delivered to keyboard listeners. Back is the phone's back key; the desktop backend
// sends Back for Escape and Backspace.
#pragma once

namespace sugar {

enum class KeyCode {
    None = 0,
    Back,
    Menu,
    Escape,
    Backspace,
    Enter,
    Space,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

}  // namespace sugar
