#!/usr/bin/env bash
# Installs what is missing, builds, prepares a ready data directory and starts
# one program on it.
#
# Usage: scripts/run.sh [invoicing|producers|clients|stock] [arguments...]
# The data directory is $OFFICE_DATA (default: ~/biuro). The launcher of the
# suite passes the user's role as the second argument; see the README.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

program="${1:-invoicing}"
[ "$#" -gt 0 ] && shift
case "$program" in
    invoicing) binary="$root/build/src/invoicing/invoicing" ;;
    producers | clients) binary="$root/build/src/contacts/$program" ;;
    stock) binary="$root/build/src/stock/stock" ;;
    *) echo "Nieznany program: $program (invoicing, producers, clients, stock)" >&2; exit 2 ;;
esac

"$root/scripts/install_deps.sh"
"$root/scripts/build.sh"
data="${OFFICE_DATA:-$HOME/biuro}"
"$root/scripts/prepare_data.sh" "$data"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Brak ekranu graficznego: uruchamiam w wirtualnym ekranie (xvfb-run)." >&2
    cd "$data"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" "$@"
fi
# The programs find their data from the directory they are started in.
cd "$data"
exec "$binary" "$@"
