#!/usr/bin/env bash
# Builds Ozmira and starts it on its data folder (created with the built-in
# tables on first run). OZMIRA_DATA chooses another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"
data="${OZMIRA_DATA:-$HOME/.local/share/ozmira}"
mkdir -p "$data"
exec ./build/app/ozmira --data "$data"
