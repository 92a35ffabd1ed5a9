#!/usr/bin/env bash
# What CI pays for `make test`: a clean clone of the committed HEAD, an empty
# compiler cache (ccache disabled), the build and the whole suite pinned to
# CORES processors. Prints the wall clock and the processor time, the slowest
# compiles and tests, and writes them to bench/recorded/ci.json, which `make
# bench` shows against its goal (bench/goals.txt, program "ci").
#
#   scripts/ci-time.sh [--cores N] [--no-pin]
#
# --cores N   the processors the run is pinned to (default 2)
# --no-pin    runs unpinned on every processor: on a loaded machine the
#             processor time comes sooner, and the wall clock says nothing
#             about N cores (recorded as such)
#
# The processor time (user + sys of every process) hardly depends on what
# else the machine runs; the wall clock does, so the load average before and
# after is recorded beside it, and the 2-core figure is the processor time
# shared over the cores: what an otherwise idle machine of that size takes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=2
pin=1
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --no-pin) pin=0; shift ;;
    *) echo "usage: scripts/ci-time.sh [--cores N] [--no-pin]" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-ci-time.XXXXXX")
echo "ci-time: cloning $(git -C "$root" rev-parse --short HEAD) into $work/clone"
git clone -q "$root" "$work/clone"
if [ "$pin" = 1 ]; then
  run=(taskset -c "$(seq -s, 0 $((cores - 1)))" make -C "$work/clone" test JOBS="$cores")
else
  run=(make -C "$work/clone" test JOBS="$(nproc)")
fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
status=0
CCACHE_DISABLE=1 /usr/bin/time -f "%U %S %e" -o "$work/time" "${run[@]}" > "$work/make.log" 2>&1 || status=$?
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
tail -n 5 "$work/make.log"
python3 "$root/scripts/build_times.py" \
  --time "$work/time" --cores "$cores" --pinned "$pin" --status "$status" \
  --load-before "$load_before" --load-after "$load_after" \
  --commit "$(git -C "$work/clone" rev-parse --short HEAD)" \
  --ninja-log "$work/clone/build/.ninja_log" \
  --test-log "$work/clone/build/Testing/Temporary/LastTest.log" \
  --json "$root/bench/recorded/ci.json"
echo "ci-time: log and clone kept in $work"
exit "$status"
