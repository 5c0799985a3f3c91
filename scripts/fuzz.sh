#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer in build/fuzz and runs them side by side
# (VYKF_JOBS at a time, all of them by default), each for VYKF_FUZZ_SECONDS (default 60). Any crash,
# sanitizer report, leak or hang (an input that takes more than 10 s) fails the script; the input
# that caused it is left in build/fuzz/artifacts/ (keep it in fuzz/corpus/<target>/ once it is
# mended). Without clang nothing is built or run.
# Usage: scripts/fuzz.sh [target ...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    echo "fuzz: clang is not installed; the fuzz targets are not built"
    exit 0
fi
seconds=${VYKF_FUZZ_SECONDS:-60}
jobs=${VYKF_JOBS:-$(nproc)}
build=$top/build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYKF_FUZZ=ON -DVYKF_TESTS=OFF \
    >/dev/null

declare -a names=()
declare -A seeds=()
while read -r name globs; do
    [ -n "$name" ] || continue
    if (($# > 0)) && [[ " $* " != *" $name "* ]]; then continue; fi
    names+=("$name")
    seeds[$name]=$globs
done <"$build/fuzz_targets.txt"
((${#names[@]})) || { echo "fuzz: no such target: $*" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target "${names[@]/#/fuzz_}"

# Each target starts from its kept inputs and the seeds of the repository, in a corpus folder of the
# build (new inputs go there, never into the source tree), and runs in a folder of its own; at most
# VYKF_JOBS targets run at a time. fuzz/targets/<name>.options, when there, holds further libFuzzer
# flags of the target (such as the longest input worth making).
shopt -s globstar nullglob
for name in "${names[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    corpus=$build/corpus/$name
    run=$build/run/$name
    rm -rf "$run" "$build/$name.status"
    mkdir -p "$corpus" "$run" "$build/artifacts"
    for f in fuzz/corpus/"$name"/* ${seeds[$name]}; do
        [ -f "$f" ] && cp -n "$f" "$corpus/$(echo "${f#./}" | tr / _)"
    done
    options=""
    [ -f "fuzz/targets/$name.options" ] && options=$(cat "fuzz/targets/$name.options")
    (
        cd "$run"
        status=0
        # shellcheck disable=SC2086
        "$build/fuzz/fuzz_$name" $options -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$name-" "$corpus" >"$build/$name.log" 2>&1 || status=$?
        echo "$status" >"$build/$name.status"
    ) &
done
wait
failed=0
for name in "${names[@]}"; do
    if [ "$(cat "$build/$name.status" 2>/dev/null)" = 0 ]; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || true)
        echo "fuzz: $name: ${runs:-?} inputs in ${seconds} s, no failure"
    else
        failed=1
        echo "fuzz: $name FAILED (see $build/$name.log; the input is in $build/artifacts/)" >&2
        grep -m 5 -E '^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer|SUMMARY|terminate called' "$build/$name.log" >&2 || true
    fi
    # A reader must not leave files behind, such as the file of a unit that was never opened.
    if [ -n "$(ls -A "$build/run/$name")" ]; then
        failed=1
        echo "fuzz: $name left files in its folder: $(ls -A "$build/run/$name" | head -5 | tr '\n' ' ')" >&2
    fi
done
exit "$failed"
