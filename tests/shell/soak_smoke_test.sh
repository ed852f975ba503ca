#!/usr/bin/env bash
# Fifty soak runs of the program (bench/soak/soak.py), then the soak's checks against stand-in
# programs that crash, touch the data file or misreport a report's size, which must fail.
set -u
program=$(realpath "${1:?usage: soak_smoke_test.sh path/to/korvanti}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
soak="$source_dir/bench/soak/soak.py"
if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed"
  exit 0
fi

# Folder names the program can spell: 8.3, no odd characters.
work=$(mktemp -d /tmp/ksmXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

out=$(python3 "$soak" "$program" --runs 50 --workers 4 --seed 1 --base "$work/runs" \
  --failures "$work/failures" 2>&1)
echo "$out"
[[ $out == *"runs: 50  failures: 0"* ]] || fail "the soak of the program did not pass"
[[ $out =~ checksum\ checks:\ ([0-9]+) ]] && (( BASH_REMATCH[1] >= 50 )) ||
  fail "fewer checksum checks than runs"

# Stand-ins, each run in the run's folder with the script on standard input.
cat >"$work/crash.sh" <<'EOF'
#!/usr/bin/env bash
cat >/dev/null
kill -SEGV $$
EOF
cat >"$work/toucher.sh" <<'EOF'
#!/usr/bin/env bash
cat >/dev/null
for f in *; do [[ -f $f ]] && printf 'x' >>"$f"; done
echo " DATE: Tue-7-March-1995 09:05:03   ELAPSED: 00:00:00.00"
EOF
cat >"$work/liar.sh" <<'EOF'
#!/usr/bin/env bash
cat >/dev/null
dir=$(pwd | tr / '\\' | tr A-Z a-z)
printf 'VARIABLE X\r\nREADY\r\n' >out.txt
echo "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:$dir\\out.txt"
echo "FILE c:$dir\\out.txt READY, SIZE 99 BYTES"
echo "I/O ERROR 5 (Input/output error) WRITING"
exit 0
EOF
chmod +x "$work"/*.sh
expect_failures() {  # stand-in, what the failure record must say
  local result
  result=$(python3 "$soak" "$work/$1" --runs 5 --workers 2 --base "$work/runs" \
    --failures "$work/f_$1" 2>&1)
  [[ $result == *"runs: 5  failures: 5"* ]] || fail "$1: soak did not fail every run: $result"
  grep -q "$2" "$work/f_$1"/seed1/problems || fail "$1: no '$2' in the failure record"
  [[ -f "$work/f_$1/seed1/script" ]] || fail "$1: the failing script was not kept"
}
expect_failures crash.sh "ended by signal 11"
expect_failures toucher.sh "changed or vanished without being a report"
expect_failures liar.sh "note said 99"
expect_failures liar.sh "status 0 after I/O ERROR"

[[ $status == 0 ]] && echo "soak smoke test passed"
exit $status
