#pragma once

// The ad sources of the publisher's documents; 7..9 are load states of a placement, never listed.
enum class ADS { KESTREL = 0, PLATFORM_ADS, ADMOB, VUNGLE, IRONSOURCE, FACEBOOK, APPLOVIN, NONE, LOADING, NEWREQUEST };
