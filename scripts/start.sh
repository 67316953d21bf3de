#!/usr/bin/env bash
# Builds Ozmira and starts it on its data folder (created with the built-in
# tables on first run). OZMIRA_DATA chooses another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# On a desktop the documents open in LibreOffice Calc: its full build, which
# takes the place of the headless one the tests need.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && \
   ! dpkg-query -W -f='${Status}' libreoffice-calc 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq libreoffice-calc
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
data="${OZMIRA_DATA:-$HOME/.local/share/ozmira}"
mkdir -p "$data"
exec ./build/app/ozmira --data "$data"
