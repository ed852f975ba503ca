#!/usr/bin/env bash
# The program with standard streams that are not a terminal: the script is the keyboard and
# standard output gets each screen line once, in UTF-8, without escapes.
set -u
program=$(realpath "${1:?usage: transcript_test.sh path/to/korvanti}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# The first question answered with a typing error fixed by BackSpace, then Ctrl-C and Tab.
printf 'x\x7fn\r\x03\t' | (cd "$work" && "$program" >out.txt 2>err.txt)
status=$?
[ "$status" = 0 ] && pass "abort ends with status 0" || fail "status $status"
grep -qx "KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron" "$work/out.txt" &&
  pass "banner line" || fail "banner: $(head -2 "$work/out.txt")"
grep -q "║ Enter ? for information on any item below ║" "$work/out.txt" && pass "box characters in UTF-8" ||
  fail "hint box"
grep -qx "INPUT FROM FILE (n,Y)? n" "$work/out.txt" && pass "prompt and answer on one line" ||
  fail "question line: $(grep INPUT "$work/out.txt")"
[ "$(grep -c "INPUT FROM FILE" "$work/out.txt")" = 1 ] && pass "the question line appears once" ||
  fail "question line repeated"
grep -q $'\e' "$work/out.txt" && fail "escape sequences in the transcript" || pass "no escapes"
grep -q "You requested program abort" "$work/out.txt" && pass "abort confirmation" || fail "no confirmation"
[ -s "$work/err.txt" ] && fail "unexpected stderr: $(cat "$work/err.txt")" || pass "nothing on stderr"

# The script ends while a question waits: a message on stderr and status 201; the unfinished
# question line is still written.
printf 'n\r' | (cd "$work" && "$program" >out2.txt 2>err2.txt)
status=$?
[ "$status" = 201 ] && pass "end of input: status 201" || fail "end of input: status $status"
grep -qx "I/O ERROR 201 (end of input) reading a key from the standard input" "$work/err2.txt" &&
  pass "end of input message" || fail "message: $(cat "$work/err2.txt")"
[ "$(tail -c 1 "$work/out2.txt" | od -An -c | tr -d ' ')" = '\n' ] && tail -1 "$work/out2.txt" | grep -q . &&
  pass "unfinished line written at the end" || fail "last line: $(tail -1 "$work/out2.txt")"

# The information screen goes to standard output, redirectable.
(cd "$work" && "$program" /h >info.txt </dev/null)
status=$?
[ "$status" = 0 ] && grep -q "KORVANTI Suite" "$work/info.txt" && pass "information screen" ||
  fail "information screen: status $status"

[ "$failures" -eq 0 ] && echo "all transcript checks passed" || echo "$failures transcript checks failed"
exit $((failures > 0))
