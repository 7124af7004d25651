#!/usr/bin/env bash
# Installs what is missing, builds the debug flavour and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps"
"$root/scripts/build.sh" debug
source "$root/scripts/headless.sh"
trap headless_stop EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$root/build/debug"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
