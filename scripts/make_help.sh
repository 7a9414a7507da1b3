#!/usr/bin/env bash
# Builds the help texts shipped in data/install/POMOC/ from their UTF-8 sources
# in data/help/: data/help/NAME.txt -> data/install/POMOC/NAME.dat, stored in the
# Windows-1250 code page with CR LF line ends, as the programs read them.
# Fails when a source line is longer than 100 characters or holds a character
# that Windows-1250 cannot store.
# Usage: scripts/make_help.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$here/../data/help"
out="$here/../data/install/POMOC"
max=100

mkdir -p "$out"
shopt -s nullglob
sources=("$src"/*.txt)
if [ "${#sources[@]}" -eq 0 ]; then
    echo "make_help.sh: no help sources in $src" >&2
    exit 1
fi

for f in "${sources[@]}"; do
    name="$(basename "$f" .txt)"
    # Line length in characters (not bytes) of the UTF-8 source.
    long="$(LC_ALL=C.UTF-8 awk -v max="$max" 'length($0) > max { print FILENAME ":" FNR ": " length($0) " characters" }' "$f")"
    if [ -n "$long" ]; then
        echo "make_help.sh: lines longer than $max characters:" >&2
        echo "$long" >&2
        exit 1
    fi
    tmp="$(mktemp "$out/.$name.XXXXXX")"
    # Drop any CR of the source, convert, end every line (the last one too) with CR LF.
    if ! tr -d '\r' < "$f" | iconv -f UTF-8 -t WINDOWS-1250 | sed -e 's/$/\r/' > "$tmp"; then
        rm -f "$tmp"
        echo "make_help.sh: $f cannot be converted to Windows-1250" >&2
        exit 1
    fi
    chmod 0644 "$tmp"
    mv -f "$tmp" "$out/$name.dat"
    echo "$name.dat"
done
