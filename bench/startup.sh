#!/usr/bin/env bash
# Start-up cost: `korvanti /h > /dev/null` against a minimal C++ program built with the same
# compiler, compile and link flags. Median wall time and median peak memory of repeated runs, and the ratios.
#   bash bench/startup.sh [build-dir] [runs]     (defaults: build, 51)
# Targets: at most 1.5 times the time, at most 1 MiB more memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-51}
program="$build/korvanti"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

# shellcheck source=bench/minimal_program.sh
. "$root/bench/minimal_program.sh"
build_minimal_program "$build"

# Median wall time (us) and peak memory (KiB) of the runs, output thrown away.
measure() { python3 "$root/bench/measure.py" "$runs" /dev/null /dev/null "$@"; }

read -r k_us k_kib < <(measure "$program" /h)
read -r m_us m_kib < <(measure "$minimal")
echo "startup: korvanti /h   median ${k_us} us, peak ${k_kib} KiB  ($runs runs)"
echo "startup: minimal C++   median ${m_us} us, peak ${m_kib} KiB"
awk -v k="$k_us" -v m="$m_us" -v km="$k_kib" -v mm="$m_kib" 'BEGIN {
  printf "startup: time ratio %.2f (target <= 1.5), memory %+d KiB (target <= +1024 KiB)\n", k / m, km - mm
  exit !((k / m) <= 1.5 && (km - mm) <= 1024)
}'
