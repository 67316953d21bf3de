#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for
# a number of seconds (first argument, default 20). A crash, a sanitizer report
# or a broken round trip makes the script exit non-zero; the input that did it
# is left in build-fuzz/ (crash-*, leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOZMIRA_FUZZ=ON -DOZMIRA_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzz_packet fuzz_filter fuzz_import fuzz_takeoff fuzz_template -j2
status=0
for target in packet filter import takeoff template; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  maxlen=4096
  options=()
  seeds=("../tests/fuzz/seeds/$target")
  if [ "$target" = template ]; then
    maxlen=65536 # a workbook is a zip of several parts
    # The tokens of the spreadsheet XML, and the templates the build packs.
    options=(-dict=../tests/fuzz/template.dict)
    seeds+=(tests/fuzz/seeds/template)
  fi
  if ! (cd build-fuzz && ./tests/fuzz/fuzz_$target -max_total_time="$seconds" -max_len="$maxlen" -rss_limit_mb=2048 \
          -print_final_stats=1 ${options[@]+"${options[@]}"} "corpus/$target" "${seeds[@]}"); then
    echo "fuzz_$target failed" >&2
    status=1
  fi
done
exit $status
