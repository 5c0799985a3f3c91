#!/usr/bin/env bash
# Builds the solver and runs it on an example card file shipped in examples/.
# Usage: scripts/run_example.sh [card file]   (default: examples/lid_driven_cavity/cavity.dat)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
card="${1:-$top/examples/lid_driven_cavity/cavity.dat}"
card="$(cd "$(dirname "$card")" && pwd)/$(basename "$card")"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DVYKF_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j "$(nproc)" --target vykf
run="$top/out/$(basename "${card%.*}")"
mkdir -p "$run"
cp "$card" "$run/"
cd "$run"
name="$(basename "$card")"
stem="${name%%.*}"
rm -f "$stem.lst" "$stem.unv"
# The solver asks for the input, listing and universal file names; blank answers take the defaults.
status=0
printf '%s\n\n\n' "$name" | "$top/build/release/vykf" || status=$?
echo "Listing: $run/$stem.lst"
echo "Results: $run/$stem.unv"
[ "$status" -eq 0 ] || echo "vykf stopped with exit status $status"
exit "$status"
