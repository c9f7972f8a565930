#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a few seconds from its seed corpus (a copy,
# so the repository's seeds stay as they are). FUZZ_SECONDS sets the time per target; FUZZ_TARGETS
# (names separated by spaces) runs only those.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../build/fuzz"
seconds="${FUZZ_SECONDS:-5}"
targets=(common_data base_data network_time game_data translation_table house_ad_picture scene_file prefab_file animator_controller
  input_script store_rows)
[[ -n "${FUZZ_TARGETS:-}" ]] && read -r -a targets <<<"$FUZZ_TARGETS"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" $(printf -- '--target fuzz_%s ' "${targets[@]}") >"$build/build.log" 2>&1 ||
  { tail -30 "$build/build.log"; echo "fuzz: the build failed (log: $build/build.log)"; exit 1; }
# Scene and prefab files share a dictionary of their keys, component classes, fields and prefab names.
dictionary() { case "$1" in scene_file | prefab_file) echo "-dict=$here/scene.dict" ;; esac; }
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  rm -rf "$work" && mkdir -p "$work" && cp "$here/corpus/$target/"* "$work/"
  echo "fuzz: $target (${seconds} s)"
  # shellcheck disable=SC2046
  "$build/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 -artifact_prefix="$build/" \
    $(dictionary "$target") \
    "$work" >"$build/$target.log" 2>&1 ||
    { tail -40 "$build/$target.log"; echo "fuzz: $target found a fault (log: $build/$target.log, input: $build/crash-*)"; exit 1; }
done
