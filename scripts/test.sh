#!/usr/bin/env bash
# Builds Ozmira and runs every test headless. OZMIRA_SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${OZMIRA_SANITIZE:-0}" = 1 ]; then
  dir=build-asan; extra=(-DOZMIRA_SANITIZE=ON -DOZMIRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
else
  dir=build; extra=()
fi
cmake -S . -B "$dir" -G Ninja -DOZMIRA_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
