#pragma once

// The channel of a native share.
enum class NativeShare { FACEBOOK = 0, TWITTER, WHATSAPP, INSTAGRAM, COMMON };
