#!/usr/bin/env bash
# One whole run on a real terminal (a tmux pane of 80 x 25), from the first question to the
# closing line: the banner (rows 1-3) and the status line (row 25) stay while the dialogue
# scrolls in rows 4-24, help text is light cyan and the variable list light grey, and the
# terminal is put back afterwards.
set -u
program=$(realpath "${1:?usage: whole_run_test.sh path/to/korvanti}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/shell/tmux_lib.sh
. "$(dirname "$0")/tmux_lib.sh"
tmux_test_setup whole-run-test

check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

colours() { tm capture-pane -p -e -t t; }
row() { screen | sed -n "${1}p"; }
answer() {
  [ -n "$1" ] && key -l "$1"
  key Enter
}
# The colour in force at the start of the first screen row holding the text: the sequence that
# starts it, or else the last one of the row before (tmux shows only where attributes change).
colour_of() {
  colours | grep -F -B1 -- "$1" | head -2 | awk -v text="$1" '
    index($0, text) { if (match($0, /^\033\[[0-9;]*m/)) { print substr($0, 2, RLENGTH - 1); exit }
                      print last; exit }
    { last = ""; s = $0; while (match(s, /\033\[[0-9;]*m/)) { last = substr(s, RSTART + 1, RLENGTH - 1); s = substr(s, RSTART + RLENGTH) } }'
}
frame_intact() {
  [[ "$(row 1)" == "KORVANTI Suite, Ver 2.0"* ]] &&
    [ "$(row 3)" = "$(printf '%80s' '' | tr ' ' '-')" ] &&
    [[ "$(row 25)" == *"25(vars)*400(obs)" ]]
}

cp "$source_dir/examples/sales.dat" "$work/"
tm new-session -d -s t -x 80 -y 25 "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME=$work bash --norc --noprofile"
tm set -g status off
tm resize-window -t t -x 80 -y 25
tm send-keys -t t "PS1='$ '; clear" Enter
sleep 0.3
# The shell waits a moment before it writes, so that the final screen can be looked at.
tm send-keys -t t "cd $work && $program; s=\$?; sleep 2; echo EXIT=\$s" Enter

check "first question" wait_for "INPUT FROM FILE (n,Y)?"
check "the memory line opens the dialogue window in row 4" [ "$(row 4 | cut -c1-16)" = "HEAP AVAILABLE: " ]
answer "?"
check "help screen shown" wait_for "Input can be given from the keyboard"
check "help text in light cyan" [ "$(colour_of 'Input can be given from the keyboard')" = "[96m" ]
answer y
answer sales.dat
answer ""   # names in the file
answer y    # echo: enough rows to scroll the window
check "echoed rows" wait_for "OBSERV013> END"
check "the dialogue scrolled past the hint box" [ "$(screen | grep -c 'Enter ? for information')" = 0 ]
check "banner and status line stay while the window scrolls" frame_intact
answer ""   # output to the screen
answer n    # no observation listing
check "analysis question" wait_for "ANALYZE WHICH VARIABLE?"
check "variable list in light grey" [ "$(colour_of '        NORTH        SOUTH         EAST')" = "[37m" ]
check "loop hint in yellow" [ "$(colour_of 'To go to the next part (autocorrelations)')" = "[93m" ]
answer north
check "standard measures on the screen" wait_for "STD.ERR OF KURTOSIS"
answer end
check "again question" wait_for "AGAIN (from the beginning of the program) (N,y)?"
check "banner and status line stay to the last question" frame_intact
answer ""
check "closing line" wait_for "ELAPSED: "
check "status line still shown after the end" test "$(screen | grep -c '25(vars)\*400(obs)$')" = 1
check "exit status 0" wait_for "EXIT=0"
key "stty -a | tr ' ' '\n' | grep -xE -- '-?(echo|icanon|isig)' | tr '\n' ' '; echo STTY" Enter
wait_for "STTY" >/dev/null
modes=$(screen | grep "STTY$" | tail -1)
check "terminal modes restored" test "${modes/ echo /}" != "$modes" -a "${modes/icanon/}" != "$modes" -a "${modes/-isig/}" = "$modes"

if [ "$failures" -gt 0 ]; then
  echo "--- screen"
  screen
  exit 1
fi
echo "all whole-run terminal checks passed"
