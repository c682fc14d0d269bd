#!/usr/bin/env bash
# The soak: builds the game and its data in build/ and the program with AddressSanitizer and
# UndefinedBehaviorSanitizer in build/sanitize/ (the tree scripts/test.sh runs the unit tests in),
# then plays it with random input on a private Xvfb display (tests/soak/soak.py, whose header says
# what it does and how it judges memory).
#
#   scripts/soak.sh [SECONDS [SEED]] [more options of soak.py]
#
# SECONDS of game time (default 1800), SEED of the random input (default 1). The RSS samples,
# the program's log and output and a screenshot every five minutes go to build/soak/. Exits
# non-zero on a sanitizer report, a fatal error, a crash or a stuck screen.
set -uo pipefail
source "$(dirname "$0")/common.sh"
set -e
ensure_packages build test

duration=${1:-1800}
seed=${2:-1}
shift $(( $# < 2 ? $# : 2 ))

# The main tree keeps its tests switch when it is already configured; only the program and its
# data are built there.
[ -f "$VK_ROOT/build/CMakeCache.txt" ] || configure_main_tree OFF
cmake --build "$VK_ROOT/build" -j "$VK_JOBS" --target BrenqWelkodemo gamedata
cmake -S "$VK_ROOT" -B "$VK_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_SANITIZE=ON \
      -DVK_TESTS=ON -DVK_DATA=OFF -DVK_TEST_DATA_DIR="$VK_ROOT/build/bin"
cmake --build "$VK_ROOT/build/sanitize" -j "$VK_JOBS" --target BrenqWelkodemo
set +e

VK_BIN_DIR="$VK_ROOT/build/bin" python3 "$VK_ROOT/tests/soak/soak.py" \
    --program "$VK_ROOT/build/sanitize/bin/BrenqWelkodemo" --duration "$duration" --seed "$seed" \
    --out "$VK_ROOT/build/soak" "$@"
