#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
No display is set. To run the programs in a virtual display:
  Xvfb :99 -screen 0 1600x1000x24 &
  DISPLAY=:99 build/release/bin/QTX32Demo
and look at it with, for example:  DISPLAY=:99 xdotool search --name . ; xwd or import -window root
MSG
  exit 0
fi
exec build/release/bin/QTX32Demo "$@"
