#pragma once

// What a games-services sign-in is for; decides what opens once it succeeds.
enum class SignInType { LEADERBOARD = 0, ACHEIVMENTS, CLOUD_DATA, NONE };
