#!/usr/bin/env bash
# Makes the menu icons of the launcher and the four programs (hicolor theme,
# 48x48 and 32x32 PNG) in data/icons/<size>/apps/:
#   biuro.png             the launcher: a briefcase
#   biuro-invoicing.png   the paid invoice picture (OBRAZKI/pl1.ico)
#   biuro-producers.png   the warehouse building (OBRAZKI/1.ico)
#   biuro-clients.png     the contract with its seal (OBRAZKI/pr1.ico)
#   biuro-stock.png       the stacked cartons (OBRAZKI/wolny.ico)
# Needs ImageMagick; the generated files are committed.
# Usage: scripts/make_app_icons.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pictures="$here/../data/install/OBRAZKI"
out="$here/../data/icons"

im=()
if command -v magick >/dev/null 2>&1; then
    im=(magick)
else
    for c in /usr/bin/convert-im6.q16 /usr/bin/convert-im6 /usr/bin/convert; do
        if [ -x "$c" ]; then im=("$c"); break; fi
    done
fi
if [ "${#im[@]}" -eq 0 ]; then
    echo "make_app_icons.sh: ImageMagick not found (apt-get install imagemagick)" >&2
    exit 1
fi
mkdir -p "$out/48x48/apps" "$out/32x32/apps"

# The .ico files hold the 48x48 picture first, the 32x32 one second.
for pair in invoicing:pl1 producers:1 clients:pr1 stock:wolny; do
    name="biuro-${pair%%:*}"
    ico="$pictures/${pair#*:}.ico"
    "${im[@]}" "$ico[0]" -strip "PNG32:$out/48x48/apps/$name.png"
    "${im[@]}" "$ico[1]" -strip "PNG32:$out/32x32/apps/$name.png"
done

# The briefcase, drawn at four times 48x48 and scaled down.
S=4
mvg="scale $S,$S
 stroke '#4e342e' stroke-width 2 stroke-linejoin round fill none
 roundrectangle 17,6 31,15 2,2
 stroke '#3e2723' stroke-width 1.6 fill '#8d6e63'
 roundrectangle 3,13 45,43 4,4
 stroke '#3e2723' stroke-width 1.2 fill '#6d4c41'
 path 'M 3,24 L 45,24'
 stroke '#3e2723' stroke-width 1.2 fill '#ffca28'
 roundrectangle 20,20 28,28 1.5,1.5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${im[@]}" -size $((48 * S))x$((48 * S)) xc:none -draw "$mvg" "PNG32:$work/big.png"
for size in 48 32; do
    "${im[@]}" "$work/big.png" -filter Triangle -resize ${size}x${size} -strip "PNG32:$out/${size}x${size}/apps/biuro.png"
done
echo "Icons written to $out"
