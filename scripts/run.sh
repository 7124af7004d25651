#!/usr/bin/env bash
# Installs what is missing, builds the release flavour and starts the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps"
"$root/scripts/build.sh" release
exec "$root/build/release/src/ludora" "$@"
