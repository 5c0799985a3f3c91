#!/usr/bin/env bash
# Builds the pre/post-processor and starts it on the desktop.
# Usage: scripts/run_tesk.sh   (its command-line switches BF, FSI, BBF, BFSI are passed on)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DVYKF_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j "$(nproc)" --target Tesk
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on; start Tesk under Xvfb with: xvfb-run -a $top/build/release/Tesk" >&2
    exit 1
fi
exec "$top/build/release/Tesk" "$@"
