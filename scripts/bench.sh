#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; figures are read as ratios within one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps"
"$root/scripts/build.sh" bench
source "$root/scripts/headless.sh"
trap headless_stop EXIT
"$root/build/bench/bench/ludora_bench" --benchmark_filter=-OnX "$@"
# The launch to the first frame on screen needs a real X server.
"$root/tests/support/on-xvfb.sh" "$root/build/bench/bench/ludora_bench" --benchmark_filter=OnX "$@"
