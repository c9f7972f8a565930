#pragma once

// Where an ADMOB interstitial is asked for: the start-up ad's page or a game placement, which is
// paced by AdsDelay.AdToAdDelay.
enum class RequestPage { Menu_Page = 0, Game_Page = 1 };
