#!/usr/bin/env bash
# Draws the card pictures shipped in data/install/OBRAZKI/ (Windows .ico files
# holding a 48x48 and a 32x32 image, 32-bit with alpha).
#
#   pl0.ico   invoice not paid      - invoice sheet with a red badge and a white cross
#   pl1.ico   invoice paid          - invoice sheet with a green badge and a white tick
#   pr1.ico   contract in force     - contract with a blue signature and a green seal
#   pr0.ico   contract terminated   - contract torn in two, red tear line
#   1.ico..5.ico  warehouse 1..5    - warehouse building, own colour, its number on the door
#   wolny.ico     stock above the critical level - stacked cartons, green tick
#   zdjety.ico    stock at or below the critical level - one carton, red warning sign
#
# Needs ImageMagick 6 or 7 (apt-get install imagemagick). The generated files are
# committed, so only whoever changes the pictures has to run this.
# Usage: scripts/make_icons.sh [OUTPUT_DIR]   (default: data/install/OBRAZKI)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-"$here/../data/install/OBRAZKI"}"

# The real ImageMagick, never a wrapper earlier in PATH.
im=()
if command -v magick >/dev/null 2>&1; then
    im=(magick)
else
    for c in /usr/bin/convert-im6.q16 /usr/bin/convert-im6 /usr/bin/convert; do
        if [ -x "$c" ]; then im=("$c"); break; fi
    done
fi
if [ "${#im[@]}" -eq 0 ]; then
    echo "make_icons.sh: ImageMagick not found (apt-get install imagemagick)" >&2
    exit 1
fi

font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -r "$font" ] || font=DejaVu-Sans-Bold

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every picture is drawn on a 48x48 grid at four times the size and scaled
# down, which gives smooth edges at 48 and 32 pixels.
S=4
BIG=$((48 * S))

# render NAME MVG...  - draws the MVG commands (48-unit coordinates) and writes NAME.ico
render() {
    local name="$1"; shift
    local mvg="scale $S,$S $*"
    "${im[@]}" -size "${BIG}x${BIG}" xc:none -font "$font" -draw "$mvg" \
        "PNG32:$work/$name-big.png"
    "${im[@]}" "$work/$name-big.png" -filter Triangle -resize 48x48 "PNG32:$work/$name-48.png"
    "${im[@]}" "$work/$name-big.png" -filter Triangle -resize 32x32 "PNG32:$work/$name-32.png"
    "${im[@]}" "$work/$name-48.png" "$work/$name-32.png" "$out/$name.ico"
}

# Sheet of paper with a folded corner and text lines.
sheet="
 stroke '#37474f' stroke-width 1.6 stroke-linejoin round fill white
 path 'M 8,3 L 29,3 L 37,11 L 37,45 L 8,45 Z'
 fill '#cfd8dc' path 'M 29,3 L 29,11 L 37,11 Z'
 stroke '#90a4ae' stroke-width 2 stroke-linecap round fill none
 line 12,10 25,10
 line 12,16 33,16
 line 12,21 33,21
 line 12,26 26,26
"

# Round badge in the lower right corner.
badge() { # colour
    echo "stroke white stroke-width 2 fill '$1' circle 35,35 35,23.5"
}

tick="stroke white stroke-width 3.6 stroke-linecap round stroke-linejoin round fill none
 polyline 29.5,35.5 33.5,39.5 40.5,30.5"
cross="stroke white stroke-width 3.6 stroke-linecap round fill none
 line 31,31 39,39 line 39,31 31,39"

render pl0 "$sheet $(badge '#d32f2f') $cross"
render pl1 "$sheet $(badge '#2e7d32') $tick"

# Contract: sheet, blue signature, green seal with two ribbons.
signature="stroke '#1565c0' stroke-width 1.8 stroke-linecap round fill none
 path 'M 10,38 C 12,30 15,30 15,36 C 15,41 19,32 21,35 C 22,38 24,37 26,33'"
seal="
 stroke '#1b5e20' stroke-width 1 fill '#43a047'
 polygon 31,38 28,46 31,44.5 33,47 34,39
 polygon 36,39 37,47 39,44.5 42,46 39,38
 stroke white stroke-width 1.4 fill '#2e7d32' circle 35,34 35,26.5
 stroke none fill '#fdd835' circle 35,34 35,30
"
render pr1 "$sheet $signature $seal"

# Terminated contract: the sheet torn in two, halves pushed apart, red tear line.
torn="
 stroke '#37474f' stroke-width 1.6 stroke-linejoin round fill white
 path 'M 4,5 L 19,5 L 22,13 L 18,20 L 22,28 L 17,36 L 20,45 L 4,45 Z'
 path 'M 25,3 L 37,3 L 44,10 L 44,43 L 26,43 L 23,34 L 28,26 L 24,18 L 28,11 Z'
 stroke '#90a4ae' stroke-width 2 stroke-linecap round fill none
 line 8,12 17,12 line 8,18 15,18 line 8,24 18,24 line 8,30 16,30
 line 31,13 40,13 line 28,19 40,19 line 31,25 40,25 line 29,31 40,31
 stroke '#d32f2f' stroke-width 2.2 stroke-linejoin round stroke-linecap round fill none
 polyline 19,5 22,13 18,20 22,28 17,36 20,45
 polyline 25,3 28,11 24,18 28,26 23,34 26,43
"
render pr0 "$torn"

# Warehouses 1..5: building in its own colour, the number on the door.
colours=('#1565c0' '#2e7d32' '#ef6c00' '#6a1b9a' '#00838f')
for n in 1 2 3 4 5; do
    c="${colours[$((n - 1))]}"
    house="
     stroke '#263238' stroke-width 1.6 stroke-linejoin round fill '$c'
     polygon 2,21 24,5 46,21 42,21 42,45 6,45 6,21
     stroke none fill '#263238' polygon 2,21 24,5 46,21 46,23 24,8 2,23
     stroke '#263238' stroke-width 1.2 fill white
     rectangle 13,23 35,45
     stroke none fill '$c' font-size 23 text 16.5,43.5 '$n'
    "
    render "$n" "$house"
done

# A carton with its top-left corner at X,Y, 16x13 unless W H are given.
carton() { # X Y [W H]
    local x="$1" y="$2" w="${3:-16}" h="${4:-13}"
    local t=$((w * 3 / 8)) u=$((w * 5 / 8))
    echo "stroke '#5d4037' stroke-width 1.4 stroke-linejoin round fill '#d7a86e'
      rectangle $x,$y $((x + w)),$((y + h))
      stroke '#5d4037' stroke-width 1.2 fill '#f3dcb4'
      rectangle $((x + t)),$y $((x + u)),$((y + h * 5 / 13))"
}

render wolny "$(carton 3 31) $(carton 19 31) $(carton 11 17)
  stroke white stroke-width 2 fill '#2e7d32' circle 35,13 35,2
  stroke white stroke-width 3.4 stroke-linecap round stroke-linejoin round fill none
  polyline 30,13.5 34,17.5 40.5,8.5"

render zdjety "$(carton 3 26 22 18)
  stroke white stroke-width 2 stroke-linejoin round fill '#d32f2f'
  polygon 31,3 46,29 16,29
  stroke none fill white
  roundrectangle 29.6,10 32.4,21 1.2,1.2
  circle 31,25 31,26.6"

echo "Icons written to $out"
