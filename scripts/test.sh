#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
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
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYKF_SANITIZE=ON -DVYKF_TESTS=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure
