#!/usr/bin/env bash
# Start-up cost: `korvanti /h > /dev/null` against a minimal C++ program built with the same
# compiler and flags. Median wall time and median peak memory of repeated runs, and the ratios.
#   bash bench/startup.sh [build-dir] [runs]     (defaults: build, 51)
# Targets: at most 1.5 times the time, at most 1 MiB more memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-51}
program="$build/korvanti"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:FILEPATH=//p' "$build/CMakeCache.txt")
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
flags=$(sed -n "s/^CMAKE_CXX_FLAGS_${type^^}:STRING=//p" "$build/CMakeCache.txt")
minimal="$build/minimal_program"
printf '#include <iostream>\nint main() { std::cout << "KORVANTI\\n"; return 0; }\n' >"$build/minimal_program.cpp"
# shellcheck disable=SC2086
"${compiler:-c++}" -std=c++20 $flags "$build/minimal_program.cpp" -o "$minimal"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Wall time in microseconds of one run, output thrown away.
wall_us() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null </dev/null
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}

measure() {
  local label=$1
  shift
  "$@" >/dev/null </dev/null  # warm the page cache
  local times mems
  times=$(for _ in $(seq "$runs"); do wall_us "$@"; done | median)
  mems=$(for _ in $(seq "$runs"); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null </dev/null | tail -1; done | median)
  echo "$times $mems"
}

read -r k_us k_kib < <(measure korvanti "$program" /h)
read -r m_us m_kib < <(measure minimal "$minimal")
echo "startup: korvanti /h   median ${k_us} us, peak ${k_kib} KiB  ($runs runs)"
echo "startup: minimal C++   median ${m_us} us, peak ${m_kib} KiB"
awk -v k="$k_us" -v m="$m_us" -v km="$k_kib" -v mm="$m_kib" 'BEGIN {
  printf "startup: time ratio %.2f (target <= 1.5), memory %+d KiB (target <= +1024 KiB)\n", k / m, km - mm
  exit !((k / m) <= 1.5 && (km - mm) <= 1024)
}'
