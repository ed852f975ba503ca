#!/usr/bin/env bash
# A whole scripted run: reads a data file of 25 variables x 400 observations, writes all four
# analyses of every variable (autocorrelations up to lag 40) to a report file and ends.
# Median wall time and median peak memory of repeated runs, beside the start-up of a minimal
# C++ program built with the same compiler, compile and link flags.
#   bash bench/end_to_end.sh [build-dir] [runs]     (defaults: build, 11)
# Targets: at most 2 times the minimal program's time, at most 2 MiB more memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-11}
program="$build/korvanti"
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

# shellcheck source=bench/minimal_program.sh
. "$root/bench/minimal_program.sh"
build_minimal_program "$build"

work=$(mktemp -d /tmp/kvbenchXXXX)
trap 'rm -rf "$work"' EXIT

# The data: names V1..V25, 400 observations of pseudo-random values, each on three rows (a fixed linear congruential
# sequence, so every run reads the same file).
awk 'BEGIN {
  srand(1); x = 12345
  for (v = 1; v <= 25; v++) printf "%sV%d", (v > 1 ? " " : ""), v
  printf "\r\n"
  for (k = 1; k <= 400; k++) {
    for (v = 1; v <= 25; v++) {
      x = (x * 1103515245 + 12345) % 2147483648
      printf "%s%.3f", (v > 1 ? " " : ""), (x % 200000) / 1000 - 100
      if (v == 9 || v == 18) printf " &\r\n"  # a physical row holds at most 132 characters
    }
    printf "\r\n"
  }
  printf "END\r\n"
}' >"$work/data.dat"

# The answers: file input, names in the file, no echo, report to a file that is there already
# (so that every run is alike: it is replaced), no form feeds, margin 0, no listing; then every
# variable in every loop, lag 40 each time.
opening='y\ndata.dat\n\n\nreport.txt\ny\n\n\nn\n'
{
  printf "$opening"
  for v in $(seq 25); do printf 'v%d\n' "$v"; done
  printf 'n\n'
  for v in $(seq 25); do printf 'v%d\n40\n' "$v"; done
  printf 'n\n'
  for v in $(seq 25); do printf 'v%d\n' "$v"; done
  printf 'n\n'
  for v in $(seq 25); do printf 'v%d\n' "$v"; done
  printf 'end\nn\n'
} >"$work/keys.txt"
# The same start, data and report file with no analysis chosen: what the whole run spends before
# its first section.
printf "${opening}end\nn\n" >"$work/keys_read_only.txt"

cd "$work"
: >report.txt
run_once() { "$program" <keys.txt >transcript.txt; }

status=0
run_once || status=$?
grep -q "READY, SIZE" transcript.txt || { echo "the scripted run did not finish (status $status)" >&2; tail -5 transcript.txt >&2; exit 1; }
sections=$(grep -c "WRITTEN TO FILE" transcript.txt)
report_bytes=$(stat -c %s report.txt)

# Median wall time (us) and peak memory (KiB) of the runs.
read -r k_us k_kib < <(python3 "$root/bench/measure.py" "$runs" keys.txt transcript.txt "$program")
read -r m_us m_kib < <(python3 "$root/bench/measure.py" "$runs" /dev/null transcript_minimal.txt "$minimal")
read -r r_us _ < <(python3 "$root/bench/measure.py" "$runs" keys_read_only.txt transcript_read_only.txt "$program")

echo "end_to_end: 25 x 400 data, $sections sections, report $report_bytes bytes"
echo "end_to_end: korvanti whole run   median ${k_us} us, peak ${k_kib} KiB  ($runs runs)"
echo "end_to_end: minimal C++ start-up median ${m_us} us, peak ${m_kib} KiB"
echo "end_to_end: the same run with no analysis chosen (start, dialogue, reading, report replaced) median ${r_us} us"
awk -v k="$k_us" -v m="$m_us" -v km="$k_kib" -v mm="$m_kib" 'BEGIN {
  printf "end_to_end: time ratio %.2f (target <= 2), memory %+d KiB (target <= +2048 KiB)\n", k / m, km - mm
  exit !((k / m) <= 2 && (km - mm) <= 2048)
}'
