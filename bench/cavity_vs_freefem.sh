#!/usr/bin/env bash
# The lid-driven cavity at Re = 100 on n x n nine-node elements, solved by vykf (flow2d_bench: the
# whole run of the card file without the stream function, which FreeFem++ does not compute either,
# on the skyline path serial and on all threads, and on the sparse path)
# and by FreeFem++ on the same unknowns (Taylor-Hood P2/P1 on the n x n grid cut into triangles:
# the same velocity nodes, the pressure at the corner nodes) with Newton iterations to the same
# tolerance. Prints each time, the centre-line minimum of u with its y, the peak resident memory and
# the ratio of each vykf time to FreeFem++'s.
#
# Usage: bench/cavity_vs_freefem.sh [n ...]   (default 16 28 64 128); run from the repository root.
# THREADS, when set, is the thread count of the parallel skyline and of OpenBLAS; without it the
# threaded rows run with the solver's own choice (the idle cores), as a user's run does.
# BEFORE, when set, is another flow2d_bench (say of an earlier commit) whose skyline rows are run
# beside this one's in the same run, marked "before".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sizes=("$@")
((${#sizes[@]})) || sizes=(16 28 64 128)
threads=${THREADS:-}
before=${BEFORE:+$(realpath "$BEFORE")}

if ! command -v FreeFem++ >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq freefem++
fi
cmake -S "$top" -B "$top/build/bench" -DCMAKE_BUILD_TYPE=Release -DVYKF_BENCH=ON -DVYKF_TESTS=OFF >/dev/null
cmake --build "$top/build/bench" -j "${VYKF_JOBS:-4}" --target flow2d_bench >/dev/null
bench=$top/build/bench/bench/flow2d_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Unit square, lid y = 1 moving with u = 1 (its corners at rest), no-slip walls, viscosity 0.01,
# the pressure fixed by a small penalty; Stokes start, then Newton to a velocity increment below 1e-6.
cat >cavity.edp <<'EOF'
int n = atoi(ARGV[ARGV.n - 1]);
mesh Th = square(n, n);
fespace Vh(Th, [P2, P2, P1]);
Vh [u1, u2, p], [v1, v2, q], [du1, du2, dp];
real nu = 0.01;
macro Grad(u) [dx(u), dy(u)] //
macro div(a1, a2) (dx(a1) + dy(a2)) //
macro UgradV(a1, a2, b1, b2) [[a1, a2]' * [dx(b1), dy(b1)], [a1, a2]' * [dx(b2), dy(b2)]] //
real t0 = clock();
solve Stokes([u1, u2, p], [v1, v2, q], solver = sparsesolver)
    = int2d(Th)(nu * (Grad(u1)' * Grad(v1) + Grad(u2)' * Grad(v2)) - p * div(v1, v2) - q * div(u1, u2)
                - 1e-10 * p * q)
    + on(3, u1 = 1, u2 = 0) + on(1, 2, 4, u1 = 0, u2 = 0);
problem Newton([du1, du2, dp], [v1, v2, q], solver = sparsesolver)
    = int2d(Th)(nu * (Grad(du1)' * Grad(v1) + Grad(du2)' * Grad(v2))
                + UgradV(du1, du2, u1, u2)' * [v1, v2] + UgradV(u1, u2, du1, du2)' * [v1, v2]
                - dp * div(v1, v2) - q * div(du1, du2) - 1e-10 * dp * q)
    - int2d(Th)(nu * (Grad(u1)' * Grad(v1) + Grad(u2)' * Grad(v2)) + UgradV(u1, u2, u1, u2)' * [v1, v2]
                - p * div(v1, v2) - q * div(u1, u2) - 1e-10 * p * q)
    + on(1, 2, 3, 4, du1 = 0, du2 = 0);
int it = 0;
for (it = 1; it <= 30; ++it) {
    Newton;
    u1[] -= du1[];
    if (du1[].linfty < 1e-6) break;
}
real umin = 1e30, ymin = 0;
for (int j = 0; j <= 2 * n; ++j) {
    real y = j / (2.0 * n);
    real u = u1(0.5, y);
    if (u < umin) { umin = u; ymin = y; }
}
cout << "FFRESULT " << it << " " << umin << " " << ymin << " " << (clock() - t0) << endl;
EOF

# Wall time and peak resident memory (MB) of a command, then its standard output.
timed() {
    /usr/bin/time -f "%e %M" -o time.txt "$@" >out.txt 2>err.txt || true
    read -r secs kb <time.txt
    echo "$secs $((kb / 1024))"
}

printf '%4s %8s | %-22s %8s %7s %9s %6s | %8s %7s %9s %6s\n' n NEQ "vykf path" "s" "MB" "min u" "at y" \
    "FreeFem s" "MB" "min u" "ratio"
for n in "${sizes[@]}"; do
    read -r ff_s ff_mb < <(timed FreeFem++ -nw -v 0 cavity.edp "$n")
    read -r _ ff_it ff_u ff_y _ < <(grep FFRESULT out.txt || echo "FFRESULT 0 nan nan 0")
    paths=("skyline, 1 thread" "skyline, ${threads:-default} threads" "sparse")
    [ -z "$before" ] || paths=("before: skyline, 1 thread" "before: skyline, ${threads:-default} thr" "${paths[@]}")
    for path in "${paths[@]}"; do
        exe=$bench
        [[ $path != before:* ]] || exe=$before
        unset OMP_NUM_THREADS OPENBLAS_NUM_THREADS
        [ -z "$threads" ] || export OMP_NUM_THREADS=$threads OPENBLAS_NUM_THREADS=$threads
        case ${path#before: } in
        skyline,\ 1*) args=(--no-stream "$n"); export OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 ;;
        skyline*) args=(--no-stream "$n") ;;
        sparse) args=(--no-stream --sparse "$n") ;;
        esac
        "$exe" "${args[@]}" >bench.txt || true
        # n NEQ NWK iter s/it pass solve input run peak min_u y [note]
        line=$(awk -v n="$n" '$1 == n' bench.txt)
        read -r _ neq _ _ _ _ _ _ run_s peak_mb min_u min_y note <<<"$line"
        if [ -n "${note:-}" ] || [ -z "$line" ]; then
            printf '%4s %8s | %-22s %s\n' "$n" "${neq:--}" "$path" "${note:-failed}"
            continue
        fi
        ratio=$(awk -v a="$run_s" -v b="$ff_s" 'BEGIN { printf "%.2f", a / b }')
        printf '%4s %8s | %-22s %8.2f %7.0f %9.5f %6.3f | %8.2f %7s %9.5f %6s\n' "$n" "$neq" "$path" "$run_s" \
            "$peak_mb" "$min_u" "$min_y" "$ff_s" "$ff_mb" "$ff_u" "$ratio"
    done
done
