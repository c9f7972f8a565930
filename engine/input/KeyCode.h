#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// The single list of keys. It expands into both the enum and the name table,
// so a key can never be added to one and forgotten in the other, and every
// name is spelled exactly like its enumerator.
// clang-format off
#define ENG_KEYCODE_LIST(X)                                                    \
  X(None) X(Escape) X(Space) X(Return) X(Backspace) X(Tab)                     \
  X(LeftShift) X(RightShift) X(LeftControl) X(LeftAlt)                         \
  X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                           \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M)             \
  X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)             \
  X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)                            \
  X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)                            \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)   \
  X(JoystickButton0) X(JoystickButton1) X(JoystickButton2)                     \
  X(JoystickButton3) X(JoystickButton4) X(JoystickButton5)                     \
  X(JoystickButton6) X(JoystickButton7) X(JoystickButton8)                     \
  X(JoystickButton9) X(JoystickButton10) X(JoystickButton11)                   \
  X(JoystickButton12) X(JoystickButton13) X(JoystickButton14)                  \
  X(JoystickButton15)
// clang-format on

#define ENG_KEYCODE_ENUMERATOR(name) name,
enum class KeyCode : int { ENG_KEYCODE_LIST(ENG_KEYCODE_ENUMERATOR) };
#undef ENG_KEYCODE_ENUMERATOR

#define ENG_KEYCODE_PLUS_ONE(name) +1
inline constexpr std::size_t kKeyCodeCount = 0 ENG_KEYCODE_LIST(ENG_KEYCODE_PLUS_ONE);
#undef ENG_KEYCODE_PLUS_ONE

// Case-insensitive: "escape", "ESCAPE" and "Escape" all name KeyCode::Escape.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// The enumerator's spelling; empty for a value outside the enum.
std::string_view KeyCodeName(KeyCode key);

}  // namespace eng
