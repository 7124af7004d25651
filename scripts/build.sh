#!/usr/bin/env bash
# Configures and builds one flavour: "debug" (tests, sanitizers, warnings as errors) or "release".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-debug}
case "$flavour" in
    debug) args=(-DCMAKE_BUILD_TYPE=Debug -DLUDORA_SANITIZE=ON -DLUDORA_WERROR=ON) ;;
    release) args=(-DCMAKE_BUILD_TYPE=Release -DLUDORA_TESTS=OFF -DLUDORA_BENCH=OFF) ;;
    bench) args=(-DCMAKE_BUILD_TYPE=Release -DLUDORA_TESTS=OFF -DLUDORA_BENCH=ON) ;;
    *) echo "usage: $0 [debug|release|bench]" >&2; exit 2 ;;
esac
build="$root/build/$flavour"
cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
