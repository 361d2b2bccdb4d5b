#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
No display is set, so the launcher cannot open a window here. To run it in a
virtual X display (installed by this script):
  Xvfb :99 -screen 0 1600x1000x24 &
  DISPLAY=:99 build/release/bin/QTX32Demo &
and look at the screen with:
  xwd -root -silent -display :99 | convert xwd:- screen.png
MSG
  exit 0
fi
exec build/release/bin/QTX32Demo "$@"
