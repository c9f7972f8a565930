#!/usr/bin/env bash
# Renders the screen gallery of docs/screens/: every screen of both sets, the hero street, the
# enemy fight, the star pop-up, and the online start's house ad and exit page.
# Usage: scripts/screens.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/release, docs/screens)
# Each shot starts from an empty store; windowed runs take real time, so the story shots wait
# for their page by --seconds.
set -euo pipefail
BUILD=${1:-build/release}
OUT=${2:-docs/screens}
GAME="$BUILD/apps/skylinehero/skylinehero"
DATA=$(mktemp -d)
WWW=$(mktemp -d)
SERVER_PID=
trap 'rm -rf "$DATA" "$WWW"; [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null' EXIT
mkdir -p "$OUT"

# The ad overlays need the online start: the local publisher server on a free loopback port.
PUBLISHER=off
if [ -x "$BUILD/apps/publisher-server/publisher-server" ]; then
  "$BUILD/apps/publisher-server/publisher-server" --port 0 --port-file "$WWW/port" --db "$WWW/installs.db" \
    --root "$BUILD/publisher-www" >/dev/null 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 50); do [ -s "$WWW/port" ] && break; sleep 0.1; done
  [ -s "$WWW/port" ] && PUBLISHER="http://127.0.0.1:$(cat "$WWW/port")"
fi

# file | flags (after the common ones)
SHOTS=(
  "splash.png|--scene Splash --frames 100000 --seconds 3"
  "story-2.png|--scene story --frames 100000 --seconds 14"
  "story-8.png|--scene story --frames 100000 --seconds 88"
  "menu.png|--scene Menu --set-int IsIntroDone=1 --frames 100000 --seconds 6"
  "menu-quit.png|--scene Menu --set-int IsIntroDone=1 --input tests/fixtures/screens/back-key.json --frames 100000 --seconds 6.5"
  "settings.png|--scene Settings --set-int SoundBool=1 --frames 100000 --seconds 1"
  "popups.png|--scene AllPopUpScene --frames 100000 --seconds 8"
  "charsel.png|--scene CharSel --set-int TotalScore=40000 --frames 100000 --seconds 2"
  "charsel-locked.png|--scene CharSel --set-int TotalScore=40000 --input tests/fixtures/screens/next-next.json --frames 100000 --seconds 4"
  "shop.png|--scene CharSetUp --set-int SelectedChar=1 --set-int TotalScore=7500 --set-int Player1Hats2=1 --set-int Player1SelectedHatNo=2 --set-int Player1Weapon1=1 --set-int Player1SelectedWeaponNo=1 --set-int Player1SunGlass1=1 --set-int Player1SelectedGlassesNo=1 --frames 100000 --seconds 2"
  "level-selection.png|--scene LevelSelectionNew --set-int UnLockedLevels=12 --set-int IsIntroDone=2 --frames 100000 --seconds 1"
  "level-map.png|--scene LevelSelection --set-int UnLockedLevels=4 --frames 100000 --seconds 1"
  "loading.png|--scene Loading --frames 100000 --seconds 2.2"
  "level-complete.png|--scene LevelComplete --set-int ClickedLevel=4 --set-int UnLockedLevels=4 --set-int IsIntroDone=2 --set-int TotalScore=5000 --frames 100000 --seconds 3"
  "level-up.png|--scene LevelComplete --set-int ClickedLevel=2 --set-int UnLockedLevels=2 --set-int IsIntroDone=2 --set-int TotalScore=5000 --frames 100000 --seconds 4"
  "level-fail.png|--scene LevelFail --set-int TotalScore=5000 --frames 100000 --seconds 3"
  "services-menu.png|--screens services --scene MenuNew --frames 100000 --seconds 1.5"
  "services-charsel.png|--screens services --scene CharSel --set-int TotalScore=12000 --frames 100000 --seconds 1.5"
  "services-charsel-locked.png|--screens services --scene CharSel --set-int TotalScore=12000 --input tests/fixtures/screens/services-next.json --frames 100000 --seconds 3"
  "services-settings.png|--screens services --scene Settings --set-int MusicBool=0 --set-int SoundBool=1 --frames 100000 --seconds 1.5"
  "services-level-selection.png|--screens services --scene LevelSelection --set-int UnLockedLevels=4 --frames 100000 --seconds 1.5"
  "services-level-selection-2.png|--screens services --scene LevelSelection --set-int UnLockedLevels=12 --frames 100000 --seconds 1.5"
  "services-level-complete.png|--screens services --scene LevelComplete --set-int ClickedLevel=3 --set-int UnLockedLevels=3 --set-int TotalScore=5000 --frames 100000 --seconds 2"
  "services-level-fail.png|--screens services --scene LevelFail --set-int TotalScore=5000 --frames 100000 --seconds 2"
  "ads-interstitial.png|--screens services --publisher $PUBLISHER --input tests/fixtures/screens/ads-interstitial.json --frames 100000 --seconds 11"
  "ads-rewarded-video.png|--screens services --publisher $PUBLISHER --input tests/fixtures/screens/ads-video.json --frames 100000 --seconds 12"
  "hero-idle.png|--assets tests/fixtures/hero --set-int SelectedChar=1 --frames 100000 --seconds 1"
  "enemy-fight.png|--assets tests/fixtures/enemies --set-int SelectedChar=1 --input tests/fixtures/enemies/input/fight.json --frames 100000 --seconds 6"
  "star-rating.png|--assets tests/fixtures/social --input tests/fixtures/social/input/four-stars.json --frames 100000 --seconds 1.5"
)
# Shots of the online start, against a publisher server of their own (see online_shot below):
# file | MenuAds of the served BaseData | flags
ONLINE_SHOTS=(
  "house-ad.png|[0]|--screens services --frames 100000 --seconds 5"
  "exit-page.png|[3]|--screens services --input tests/fixtures/social/input/back-key.json --frames 100000 --seconds 6"
)

for shot in "${SHOTS[@]}"; do
  file=${shot%%|*}
  flags=${shot#*|}
  if [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $file "* ]]; then continue; fi
  rm -rf "$DATA"/*
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$GAME" --data-dir "$DATA" $flags --screenshot "$OUT/$file" >/dev/null 2>&1 \
    || echo "screens: $file failed" >&2
  echo "screens: $OUT/$file"
done

# A server on a free port serving a copy of the build's folder whose links name that port and
# whose BaseData starts with the shot's MenuAds; the game starts in the services scene.
online_shot() {  # $1 file, $2 MenuAds, $3 flags
  local root="$DATA.www" port pid
  rm -rf "$root" && cp -r "$BUILD/publisher-www" "$root"
  "$BUILD/apps/publisher-server/publisher-server" --root "$root" --db "$root/installs.db" --port 0 \
    --port-file "$root/port" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 50); do [ -s "$root/port" ] && break; sleep 0.1; done
  port=$(cat "$root/port")
  sed -i "s#127.0.0.1:8765#127.0.0.1:$port#g" "$root/data/CommonData.json"
  python3 - "$root/data/BaseData.json" "$2" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1])); doc["MenuAds"] = json.loads(sys.argv[2]); json.dump(doc, open(sys.argv[1], "w"))
PY
  rm -rf "$DATA"/*
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$GAME" --data-dir "$DATA" --publisher "http://127.0.0.1:$port" $3 --screenshot "$OUT/$1" >/dev/null 2>&1 \
    || echo "screens: $1 failed" >&2
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  rm -rf "$root"
  echo "screens: $OUT/$1"
}

for shot in "${ONLINE_SHOTS[@]}"; do
  IFS='|' read -r file menuads flags <<<"$shot"
  if [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $file "* ]]; then continue; fi
  online_shot "$file" "$menuads" "$flags"
done
