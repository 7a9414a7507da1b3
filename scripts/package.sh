#!/usr/bin/env bash
# Builds the Debian package of the suite: build/biuro_<version>_<arch>.deb
# (CPack from the install rules in cmake/packaging.cmake; the binaries are
# stripped in the package). Install it with: sudo apt install ./build/biuro_*.deb
#
# Usage: scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh"
cd "$root/build"
rm -f biuro_*.deb
cpack -G DEB > cpack.log || { cat cpack.log >&2; exit 1; }
ls "$root"/build/biuro_*.deb
