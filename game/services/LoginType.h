#pragma once

// How the player logged in on the optional log-in screen.
enum class LoginType { GUEST = 0, FACEBOOK, TWITTER };
