#!/usr/bin/env bash
# Checks a built package as CI does: lintian without errors, then the package
# unpacked into a temporary root (no installation) and every installed program
# and the launcher started there offscreen for a moment, on a data folder laid
# out by the installed launcher from the installed files.
#
# Usage: scripts/check_package.sh build/biuro_*.deb
set -euo pipefail
deb="$1"
[ -f "$deb" ] || { echo "check_package.sh: no package $deb" >&2; exit 2; }

echo "== lintian $deb"
# Errors fail the check; warnings are shown.
lintian --tag-display-limit 0 "$deb" | tee /tmp/lintian.$$ || true
if grep -q '^E:' /tmp/lintian.$$; then
    rm -f /tmp/lintian.$$
    echo "check_package.sh: lintian reports errors" >&2
    exit 1
fi
rm -f /tmp/lintian.$$

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for f in bin/biuro lib/biuro/invoicing lib/biuro/producers lib/biuro/clients lib/biuro/stock \
         share/biuro/layout.txt share/applications/biuro.desktop; do
    [ -e "$usr/$f" ] || { echo "check_package.sh: the package lacks /usr/$f" >&2; exit 1; }
done
for entry in "$usr"/share/applications/*.desktop; do
    desktop-file-validate "$entry"
done

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/local"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "== the installed launcher lays out a data folder"
"$usr/bin/biuro" --przygotuj "$work/dane"
for f in POMOC/faktura.dat OBRAZKI/pl1.ico Admini KOSZ; do
    [ -e "$work/dane/$f" ] || { echo "check_package.sh: $f missing in the laid-out folder" >&2; exit 1; }
done

# Starts a program for a few seconds; it must still be running then.
runs_for_a_moment() { # folder program [arguments...]
    local folder="$1"; shift
    local status=0
    (cd "$folder" && exec timeout -s TERM 4 "$@") > "$work/out.txt" 2>&1 || status=$?
    if [ "$status" -ne 124 ]; then
        echo "check_package.sh: $* ended by itself (status $status):" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
}

for program in invoicing producers clients stock; do
    echo "== $program"
    runs_for_a_moment "$work/dane" "$usr/lib/biuro/$program" biuro uzytkownik
done
for f in Admini/siec.dat DANE/spis_fa.dat DANE/spis_pr.dat DANE/spis_kl.dat; do
    [ -f "$work/dane/$f" ] || { echo "check_package.sh: the programs did not create $f" >&2; exit 1; }
done
echo "== biuro"
mkdir -p "$XDG_CONFIG_HOME/biuro"
echo "$work/dane" > "$XDG_CONFIG_HOME/biuro/folder_startowy"
runs_for_a_moment "$work" "$usr/bin/biuro"
echo "The package checks out: $deb"
