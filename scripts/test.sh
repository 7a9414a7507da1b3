#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless), then builds
# the Debian package and checks it (lintian, its programs started from it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$root/build" --output-on-failure -j2
"$root/scripts/package.sh"
"$root/scripts/check_package.sh" "$(ls "$root"/build/biuro_*.deb)"
