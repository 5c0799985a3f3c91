#!/usr/bin/env bash
# Checksums of everything vykf writes, to show that a change of the solver's code leaves its results
# byte for byte as they were. Runs vykf on every card file under examples/ and tests/data/, on each of
# them again with the kept-factor, symmetric and sparse paths switched on in the basic-data card
# (ISKIPF, ISYMM, ISPARS 1), and on the 3D models that scripts/solver_cards_3d.py writes; each run has
# a scratch folder of its own and gets the three console answers (the card file, then blanks for the
# default listing and universal-file names). One line a result: the case, the file (the listing, the
# universal file, the per-step files and any other file the run left, the console's output and error
# streams, the exit status) and its SHA-256.
#
# Usage: scripts/solver_checksums.sh [-x VYKF] OUT         record the checksums in OUT
#        scripts/solver_checksums.sh [-x VYKF] -c BASE     compare with a record; non-zero on a difference
# Without -x a Release vykf is built in build/release (VYKF_JOBS jobs, 4 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe="" compare=""
while getopts "x:c:" opt; do
    case $opt in
    x) exe=$(realpath "$OPTARG") ;;
    c) compare=$(realpath "$OPTARG") ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ -z "$compare" ]; then
    (($# == 1)) || { sed -n '11,13s/^# //p' "$0" >&2; exit 2; }
    out=$(realpath -m "$1")
fi
if [ -z "$exe" ]; then
    cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DVYKF_TESTS=OFF >/dev/null
    cmake --build "$top/build/release" -j "${VYKF_JOBS:-4}" --target vykf >/dev/null
    exe=$top/build/release/vykf
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cards" "$work/runs"

# The shipped card files, named by their path.
cd "$top"
while IFS= read -r f; do
    cp "$f" "$work/cards/$(echo "${f%.dat}" | tr / _).dat"
done < <(find examples tests/data -name '*.dat' | sort)
python3 "$top/scripts/solver_cards_3d.py" "$work/cards"

# The path variants: the basic-data card is the fourth card that is not a comment; ISKIPF, ISYMM and
# ISPARS are its I5 fields in columns 51-55, 56-60 and 61-65.
python3 - "$work/cards" <<'EOF'
import glob, os, sys
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.dat"))):
    lines = open(path, newline="").read().split("\n")
    cards = [i for i, l in enumerate(lines) if not l[:2] in ("C ", "C*", "C-") and l.rstrip("\r") != "C"]
    if len(cards) < 4:
        continue
    at = cards[3]
    for name, col in (("iskipf", 50), ("isymm", 55), ("ispars", 60)):
        card = lines[at].rstrip("\r").ljust(65)
        v = lines.copy()
        v[at] = card[:col] + "    1" + card[col + 5:] + ("\r" if lines[at].endswith("\r") else "")
        open(path[:-4] + "+" + name + ".dat", "w", newline="").write("\n".join(v))
EOF

# One run a card file, VYKF_JOBS at a time.
run_case() {
    local card=$1 exe=$2 runs=$3
    local name dir status
    name=$(basename "$card" .dat)
    dir=$runs/$name
    mkdir "$dir"
    cp "$card" "$dir/$name.dat"
    status=0
    (cd "$dir" && printf '%s\n\n\n' "$name.dat" | timeout 600 "$exe" >console.out 2>console.err) || status=$?
    echo "$status" >"$dir/exit.status"
    rm "$dir/$name.dat"
}
export -f run_case
find "$work/cards" -name '*.dat' -print0 | sort -z |
    xargs -0 -P "${VYKF_JOBS:-4}" -I{} bash -c 'run_case "$1" "$2" "$3"' _ {} "$exe" "$work/runs"

result=$work/checksums
(cd "$work/runs" && find . -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
    echo "${f%%/*} ${f#*/} $(sha256sum <"$f" | cut -d' ' -f1)"
done) >"$result"
cases=$(find "$work/runs" -mindepth 1 -maxdepth 1 | wc -l)
files=$(wc -l <"$result")

if [ -z "$compare" ]; then
    cp "$result" "$out"
    echo "solver checksums: $cases runs, $files files recorded in $out"
    exit 0
fi
if diff "$compare" "$result" >"$work/diff"; then
    echo "solver checksums: $cases runs, $files files, all identical to $compare"
    exit 0
fi
echo "solver checksums: differences from $compare (< before, > now):" >&2
cat "$work/diff" >&2
exit 1
