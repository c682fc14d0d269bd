#!/usr/bin/env bash
# Sets up a fresh Debian machine (installs what is missing), builds the game and its data in
# Release mode into build/ and starts it. Arguments are passed to the game.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages build
configure_main_tree OFF
# The default target builds the program and the data beside it (archives, static configuration, icon).
cmake --build "$VK_ROOT/build" -j "$VK_JOBS"
program="$VK_ROOT/build/bin/BrenqWelkodemo"

if [ -z "${DISPLAY:-}" ]; then
    echo
    echo "Built $program, but there is no display to show it on (DISPLAY is not set)."
    echo "To run it on a virtual display:"
    echo "    Xvfb :1 -screen 0 1024x768x24 &"
    echo "    DISPLAY=:1 SDL_AUDIODRIVER=dummy $program"
    echo "(Xvfb is in the Debian package xvfb; SDL_AUDIODRIVER=dummy stands in for a sound device;"
    echo "end the game with Alt+Q.)"
    exit 0
fi

# The game cannot start without an audio device. On a machine without one (no sound card and no
# sound server) SDL's silent driver stands in, unless the caller chose a driver.
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -e /dev/snd ] && [ -z "${PULSE_SERVER:-}" ] \
   && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
    echo "No sound device found: running with SDL_AUDIODRIVER=dummy (silent)."
    export SDL_AUDIODRIVER=dummy
fi
exec "$program" "$@"
