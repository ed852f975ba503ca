#!/usr/bin/env bash
# The line editor on a real terminal: tmux runs the program at 80 x 25, keys are sent one by one,
# the screen and the cursor are read back, and the cursor shape is taken from the program's raw
# output (the last DECSCUSR it sent: block "\e[2 q" in insert mode, underline "\e[4 q" otherwise).
# Usage: editor_test.sh <path to korvanti>
set -u
program=$(realpath "${1:?usage: editor_test.sh <korvanti>}")
command -v tmux >/dev/null || { echo "SKIP: tmux not installed"; exit 0; }

work=$(mktemp -d)
socket="korvanti-editor-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

failures=0
check() {  # check <description> <expected> <actual>
  if [[ "$2" == "$3" ]]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

key() { tm send-keys -t editor "$@"; sleep 0.3; }
screen() { tm capture-pane -t editor -p; }
row() { screen | sed -n "$1p" | sed 's/ *$//'; }  # screen row, counted from 1
cursor() { tm display -t editor -p '#{cursor_x} #{cursor_y}'; }
last_shape() { grep -ao $'\e\\[[0-9] q' "$work/raw" | tail -1 | cat -v; }
wait_for() {  # wait_for <text>: up to 5 s for the text to appear on the screen
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "FAIL waiting for [$1]; screen was:"
  screen
  exit 1
}

BLOCK='^[[2 q'
UNDERLINE='^[[4 q'
DEFAULT='^[[0 q'
QUESTION='INPUT FROM FILE (n,Y)?'  # 23 characters with its blank: the answer starts at column 24
LINE=8                             # the first question's row under the banner and the hint box

# The pane waits for a first Enter, so that the raw output is captured from the program's start.
tm new-session -d -s editor -x 80 -y 25 -c "$work" \
  "read -r; TERM=xterm-256color '$program'; echo \"EXIT=\$?\"; stty -a | grep -o -- '-\\?icanon'; sleep 60"
tm set -t editor status off
tm resize-window -t editor -x 80 -y 25
tm pipe-pane -t editor -O "cat >> '$work/raw'"
key Enter
wait_for "$QUESTION"

key a; key b; key c
check "typed text" "$QUESTION abc" "$(row $LINE)"
check "cursor after the text" "26 7" "$(cursor)"
check "insert mode shows the block cursor" "$BLOCK" "$(last_shape)"

key Left; key Left
check "two columns left" "24 7" "$(cursor)"
key X
check "insert in the middle" "$QUESTION aXbc" "$(row $LINE)"
key Home
check "Home" "23 7" "$(cursor)"
key End
check "End" "27 7" "$(cursor)"

key Home; key IC
check "overwrite mode shows the underline cursor" "$UNDERLINE" "$(last_shape)"
key Z
check "overwrite" "$QUESTION ZXbc" "$(row $LINE)"
key IC
check "insert mode again" "$BLOCK" "$(last_shape)"

key Home; key DC
check "Delete under the cursor" "$QUESTION Xbc" "$(row $LINE)"
check "Delete leaves the cursor" "23 7" "$(cursor)"
key End; key BSpace
check "BackSpace" "$QUESTION Xb" "$(row $LINE)"
check "BackSpace moves left" "25 7" "$(cursor)"

key Escape
check "Esc clears the answer" "$QUESTION" "$(row $LINE)"
check "Esc puts the cursor at the start" "23 7" "$(cursor)"
key Up
check "CursorUp brings the cleared text back" "$QUESTION Xb" "$(row $LINE)"
check "and the cursor after it" "25 7" "$(cursor)"

key Enter
wait_for "Type N or Y or ?"
check "refused answer" "Type N or Y or ? or just press Enter (for the Upper-case choice)" "$(row $((LINE + 1)))"

# The question was asked again on row LINE + 2.
key C-c
wait_for "Press TAB to confirm, any other key to cancel"
check "abort question" "You requested program abort" "$(row $((LINE + 3)))"
check "normal cursor at the abort question" "$UNDERLINE" "$(last_shape)"
key x
check "a cancelled abort asks again" "$QUESTION" "$(row $((LINE + 5)))"
check "on its own line" "23 $((LINE + 4))" "$(cursor)"

key C-c
check "second abort question" "You requested program abort" "$(row $((LINE + 6)))"
key Tab
wait_for "EXIT="
check "exit status" "EXIT=0" "$(screen | grep -o 'EXIT=[0-9]*')"
check "closing line" " DATE: " "$(screen | grep -o '^ DATE: ')"
check "closing line has the elapsed time" "1" "$(screen | grep -c '^ DATE: .*   ELAPSED: [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9]$')"
check "canonical input restored" "icanon" "$(screen | grep -o -- '-\?icanon' | tail -1)"
check "the user's cursor shape restored" "$DEFAULT" "$(last_shape)"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all editor checks passed"
