#!/usr/bin/env bash
# Makes DIR a ready data directory for the office programs:
#   - creates the folders listed below (the programs never create folders),
#   - copies the shipped pictures (OBRAZKI) and help texts (POMOC) when missing,
#   - adds the link Dokumenty -> DOKUMENTY, the start folder of the KP/KW file dialogs.
# Nothing that already exists is deleted or overwritten. No record files are
# created: the programs create their own files with their defaults at start.
# Stops without changing anything when DIR holds a folder under another letter
# case (for example ADMINI or Dane), which would split the data in two.
#
# Usage: scripts/prepare_data.sh DIR
set -euo pipefail

usage() {
    echo "Usage: $(basename "$0") DIR" >&2
    echo "Prepares DIR as a data directory (folders, pictures, help texts)." >&2
}

if [ "$#" -ge 1 ] && [ "$1" = "--" ]; then
    shift
fi
if [ "$#" -ne 1 ] || [ -z "$1" ]; then
    usage
    exit 2
fi
case "$1" in
    -h | --help) usage; exit 0 ;;
esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$(cd "$here/../data/install" && pwd)"
dir="$1"

# One spelling per folder; the programs use exactly these names. The list is
# shared with the launcher: data/layout.txt.
folders=()
# Folders whose shipped files are copied.
shipped=()
link_name=
link_target=
while read -r kind name target; do
    case "$kind" in
        folder) folders+=("$name") ;;
        copy) shipped+=("$name") ;;
        link) link_name="$name"; link_target="$target" ;;
    esac
done < "$here/../data/layout.txt"

fail() {
    echo "prepare_data.sh: $*" >&2
    exit 1
}

for sub in "${shipped[@]}"; do
    [ -d "$src/$sub" ] || fail "shipped folder missing: $src/$sub"
done

if [ -e "$dir" ] && [ ! -d "$dir" ]; then
    fail "'$dir' exists and is not a directory"
fi
mkdir -p -- "$dir"
dir="$(cd -- "$dir" && pwd)"

lower() { printf '%s' "$1" | tr '[:upper:]' '[:lower:]'; }

# Check everything before changing anything.
problems=()
for f in "${folders[@]}"; do
    p="$dir/$f"
    if { [ -e "$p" ] || [ -L "$p" ]; } && [ ! -d "$p" ]; then
        problems+=("'$p' exists but is not a folder")
    fi
done
shopt -s nullglob dotglob
for entry in "$dir"/*; do
    name="$(basename "$entry")"
    lname="$(lower "$name")"
    for f in "${folders[@]}"; do
        [ "$name" = "$f" ] && continue
        [ "$lname" = "$(lower "$f")" ] || continue
        if [ "$name" = "$link_name" ] && [ "$f" = "$link_target" ]; then
            # Our link, or the folder itself on a case-insensitive file system.
            if [ -d "$dir/$link_target" ] && [ "$entry" -ef "$dir/$link_target" ]; then
                continue
            fi
            if [ -L "$entry" ] && [ ! -e "$dir/$link_target" ] && [ "$(readlink -- "$entry")" = "$link_target" ]; then
                continue
            fi
            problems+=("'$entry' is not the link to '$link_target'; move any files it holds (*.kpw) into '$dir/$link_target' and remove it")
            continue
        fi
        problems+=("'$entry' is spelled differently from '$f'; rename it to '$f'")
    done
done
if [ "${#problems[@]}" -gt 0 ]; then
    echo "prepare_data.sh: nothing was changed in $dir:" >&2
    printf '  %s\n' "${problems[@]}" >&2
    exit 1
fi

made=0
copied=0
kept=0
for f in "${folders[@]}"; do
    if [ ! -d "$dir/$f" ]; then
        mkdir -- "$dir/$f"
        made=$((made + 1))
    fi
done

for sub in "${shipped[@]}"; do
    for file in "$src/$sub"/*; do
        [ -f "$file" ] || continue
        target="$dir/$sub/$(basename "$file")"
        if [ -e "$target" ] || [ -L "$target" ]; then
            kept=$((kept + 1))
        else
            cp -- "$file" "$target"
            copied=$((copied + 1))
        fi
    done
done

linked=no
if [ ! -e "$dir/$link_name" ] && [ ! -L "$dir/$link_name" ]; then
    ln -s -- "$link_target" "$dir/$link_name"
    linked=yes
fi

echo "Katalog danych gotowy: $dir (nowe foldery: $made, skopiowane pliki: $copied," \
    "pozostawione istniejące: $kept, dowiązanie $link_name: $([ "$linked" = yes ] && echo utworzone || echo było))"
