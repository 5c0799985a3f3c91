#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, the
# window tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Sanitized compiles take up to 1.5 GB each: one job per core, at most one per 2 GB of memory.
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 2097152)}' /proc/meminfo)
((mem_jobs >= 1)) || mem_jobs=1
((jobs <= mem_jobs)) || jobs=$mem_jobs
# VYKF_JOBS caps the build and test jobs, for machines shared with other builds.
[ -z "${VYKF_JOBS:-}" ] || jobs=$VYKF_JOBS
# The tests and fuzz runs write only in the build folder and scratch folders of their own: the
# source tree must come out of them as it went in.
tree_state() { git status --porcelain --untracked-files=all 2>/dev/null || true; }
before=$(tree_state)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYKF_SANITIZE=ON -DVYKF_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
rm -f build/test/fort.*
# The window tests need a display: the whole suite runs on a virtual one.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build/test -j "$jobs" --output-on-failure
# No run may leave the file of a unit it never opened ("fort.N") where the tests run.
if compgen -G "build/test/fort.*" >/dev/null || compgen -G "fort.*" >/dev/null; then
    echo "test: files of units that were never opened were left: $(ls build/test/fort.* fort.* 2>/dev/null)" >&2
    exit 1
fi
# Every fuzz target for a bounded time (VYKF_FUZZ_SECONDS, 60 by default), all at once.
VYKF_JOBS=$jobs scripts/fuzz.sh
after=$(tree_state)
if [ "$before" != "$after" ]; then
    echo "test: the runs changed the source tree:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    exit 1
fi
