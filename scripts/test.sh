#!/usr/bin/env bash
# Installs what is missing, builds the debug flavour, runs the whole suite headless (the whole evening also on a
# real X server) and lays out one contact sheet per area of the renders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps"
"$root/scripts/build.sh" debug
source "$root/scripts/headless.sh"
trap headless_stop EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$root/build/debug"
status=0
# A whole run writes every render afresh: none of an older run, or of a test since gone, stays among them.
if [ "$#" -eq 0 ]; then
    rm -rf "$root/build/debug/test-output/screens" "$root/build/debug/test-output/contact-sheets"
fi
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@" || status=$?
# One picture per area of what the tests rendered, to look at before calling a screen done.
if [ -d "$root/build/debug/test-output/screens" ]; then
    # A picture that cannot be laid out is no failure of the application: say so and keep the tests' verdict.
    if "$root/scripts/contact-sheets.sh" >/dev/null; then
        echo "Contact sheets: $root/build/debug/test-output/contact-sheets/"
    else
        echo "The contact sheets could not all be made." >&2
    fi
fi
exit "$status"
