#pragma once

namespace sdk::native {

// The button a native two-button dialog was closed with: the positive one ("yes") or the other.
enum class DialogAnswer { Yes, No };

// The answer's text as the native library reports it: "yes" or "no".
inline const char* TextOf(DialogAnswer answer) { return answer == DialogAnswer::Yes ? "yes" : "no"; }

}  // namespace sdk::native
