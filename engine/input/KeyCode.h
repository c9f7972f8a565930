#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// The single list of keys. It expands into both the enum and the name table,
// so a key can never be added to one and forgotten in the other, and every
// name is spelled exactly like its enumerator.
// clang-format off
#define ENG_KEYCODE_LIST(KEY)                                                    \
  KEY(None) KEY(Escape) KEY(Space) KEY(Return) KEY(Backspace) KEY(Tab)                     \
  KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(LeftAlt)                         \
  KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                           \
  KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)             \
  KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)             \
  KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                            \
  KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                            \
  KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)   \
  KEY(JoystickButton0) KEY(JoystickButton1) KEY(JoystickButton2)                     \
  KEY(JoystickButton3) KEY(JoystickButton4) KEY(JoystickButton5)                     \
  KEY(JoystickButton6) KEY(JoystickButton7) KEY(JoystickButton8)                     \
  KEY(JoystickButton9) KEY(JoystickButton10) KEY(JoystickButton11)                   \
  KEY(JoystickButton12) KEY(JoystickButton13) KEY(JoystickButton14)                  \
  KEY(JoystickButton15)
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
