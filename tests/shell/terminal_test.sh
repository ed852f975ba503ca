#!/usr/bin/env bash
# The program on a real terminal (a tmux pane of 80 x 25): the frame with its colours, the insert
# cursor at a question, the terminal put back after an abort, a normal end,
# a redraw after a resize, and the refusal of a window that is too small.
set -u
program=$(realpath "${1:?usage: terminal_test.sh path/to/korvanti}")
# shellcheck source=tests/shell/tmux_lib.sh
. "$(dirname "$0")/tmux_lib.sh"
tmux_test_setup terminal-test
scenario=0
# The last cursor-shape sequence the program sent.
last_shape() { grep -ao $'\e\[[0-9] q' "$work/raw.log" | tail -1 | tr -d '\033'; }
program_pid() { ps -o pid= --ppid "$(tm display -p -t t '#{pane_pid}')" | tr -d ' ' | head -1; }

# Each scenario has its own tmux server, so that none waits for the last one to go.
start_shell() {
  kill_server
  scenario=$((scenario + 1))
  socket="korvanti-terminal-test-$$-$scenario"
  : >"$work/raw.log"
  tm new-session -d -s t -x "${1:-80}" -y "${2:-25}" "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME=$work bash --norc --noprofile"
  tm set -g status off
  tm resize-window -t t -x "${1:-80}" -y "${2:-25}"
  tm send-keys -t t "PS1='$ '; clear" Enter
  sleep 0.3
  tm pipe-pane -O -t t "cat >>$work/raw.log"
}
start_program() {
  tm send-keys -t t "cd $work && $program $*; echo EXIT=\$?" Enter
}
# After the end the screen keeps its frame and colours: the shell's first line comes right below
# the program's last one, row 1 still holds its first row in its colour, row 25 the status line.
expect_frame_kept() {
  local what=$1 last=$2 first=$3 status=$4
  wait_for "EXIT=$status" || return
  local shown
  shown=$(screen)
  [ "$(grep -xF -A1 -- "$last" <<<"$shown" | tail -2)" = "$last"$'\n'"EXIT=$status" ] &&
    pass "$what: the shell goes on right below the last line" ||
    fail "$what: no EXIT=$status right below '$last': $(tail -8 <<<"$shown" | tr '\n' '|')"
  [ "$(head -1 <<<"$shown")" = "$first" ] && pass "$what: row 1 kept" ||
    fail "$what: row 1 reads '$(head -1 <<<"$shown")'"
  [ -z "$first" ] || { tm capture-pane -p -e -S 0 -E 0 -t t | grep -q $'^\e\[93m' &&
    pass "$what: row 1 keeps its colour" || fail "$what: row 1: $(tm capture-pane -p -e -S 0 -E 0 -t t | cat -v)"; }
}
banner="KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron"
status_line="Free for non-profit use - PLEASE SHARE - send comments to us, 25(vars)*400(obs)"
# After the program: the shell echoes again and reads lines, and the status is the one expected.
expect_sane_shell() {
  local what=$1 status=$2
  wait_for "EXIT=$status" && pass "$what: exit status $status" || fail "$what: no EXIT=$status"
  key "stty -a | tr ' ' '\n' | grep -xE -- '-?(echo|icanon|isig)' | tr '\n' ' '; echo STTY" Enter
  wait_for "STTY" || true
  local modes
  modes=$(screen | grep "STTY$" | tail -1)
  if [[ " $modes " == *" echo "* && " $modes " == *" icanon "* && " $modes " == *" isig "* ]]; then
    pass "$what: terminal modes restored"
  else
    fail "$what: terminal modes not restored: $modes"
  fi
  [ "$(last_shape)" = "[0 q" ] && pass "$what: cursor shape reset" ||
    fail "$what: last cursor shape was $(last_shape)"
}

# 1. The frame, its colours and the insert cursor at the first question; Ctrl-C Tab stops it.
start_shell
start_program
if wait_for "INPUT FROM FILE (n,Y)?"; then
  pass "first question shown"
  screen | head -1 | grep -q "KORVANTI Suite, Ver 2.0" && pass "banner in row 1" || fail "banner missing"
  screen | grep -q "HEAP AVAILABLE" && pass "memory line" || fail "memory line missing"
  screen | grep -q "Enter ? for information on any item below" && pass "hint box" || fail "hint box missing"
  tm capture-pane -p -e -t t >"$work/colour.txt"
  grep -q $'\e\[[0-9;]*93' "$work/colour.txt" && pass "yellow text" || fail "no yellow text"
  grep -q $'\e\[[0-9;]*42m' "$work/colour.txt" && pass "green status background" || fail "no green background"
  read -r cx cy < <(tm display -p -t t '#{cursor_x} #{cursor_y}')
  row=$(screen | grep -n "INPUT FROM FILE" | cut -d: -f1)
  [ "$cx" = 23 ] && [ "$cy" = $((row - 1)) ] && pass "cursor after the prompt" ||
    fail "cursor at $cx,$cy, prompt on row $row"
  [ "$(last_shape)" = "[2 q" ] && pass "insert-mode block cursor" || fail "cursor shape $(last_shape)"
  key C-c
  wait_for "Press TAB to confirm" && pass "abort confirmation" || fail "no abort confirmation"
  key Tab
  expect_frame_kept "abort" "$(screen | grep "^ DATE: " | tail -1)" "$banner" 0
  [ "$(screen | sed -n 25p)" = "$status_line" ] && pass "abort: status line kept" ||
    fail "abort: row 25 reads '$(screen | sed -n 25p)'"
  expect_sane_shell "abort" 0
else
  fail "the program did not reach its first question: $(screen)"
fi

# 2. A whole run typed at the keyboard to its normal end.
start_shell
start_program
if wait_for "INPUT FROM FILE (n,Y)?"; then
  for answer in n X 1 2 3 END n END n; do
    for ((i = 0; i < ${#answer}; i++)); do key "${answer:i:1}"; done
    key Enter
  done
  wait_for "DATE: " && pass "normal end: closing line" || fail "normal end: $(screen | tail -8)"
  expect_frame_kept "normal end" "$(screen | grep "^ DATE: " | tail -1)" "$banner" 0
  expect_sane_shell "normal end" 0
else
  fail "normal end: no question"
fi

# 2b. A stop before the frame is drawn: the command-line error stays whole on the screen.
start_shell
start_program /c99
if wait_for "EXIT=0"; then
  expect_frame_kept "/c error" "/c switch value out of range [1..15]" "" 0
  [ "$(screen | sed -n 2p)" = "KORVANTI - interactive statistics by Quillmaron, (Ver. 2.0) 23-Sep-92" ] &&
    pass "/c error: its first line kept" || fail "/c error: row 2 reads '$(screen | sed -n 2p)'"
else
  fail "/c error: $(screen)"
fi

# 3. SIGTERM and SIGHUP: terminal_faults_test.sh, which reads the modes under sh before an
# interactive shell could put its own saved modes back and hide a missing restore.

# 4. A resize while a question is being answered: the whole screen is drawn again.
start_shell
start_program
if wait_for "INPUT FROM FILE (n,Y)?"; then
  key x
  key y
  erased_before=$(grep -ao $'\e\[2J' "$work/raw.log" | wc -l)
  tm resize-window -t t -x 100 -y 30
  sleep 0.5
  erased_after=$(grep -ao $'\e\[2J' "$work/raw.log" | wc -l)
  [ "$erased_after" -gt "$erased_before" ] && pass "redrawn after the resize" || fail "no redraw after the resize"
  screen | head -1 | grep -q "KORVANTI Suite" && screen | grep -q "INPUT FROM FILE (n,Y)? xy" &&
    pass "frame and typed answer intact" || fail "screen after resize: $(screen | head -12)"
  key z
  screen | grep -q "INPUT FROM FILE (n,Y)? xyz" && pass "typing goes on after the resize" || fail "typing after resize"
  key C-c
  key Tab
  expect_sane_shell "resize" 0
else
  fail "resize: no question"
fi

# 5. A window smaller than 80 x 25 is refused before anything is drawn.
start_shell 70 20
start_program
if wait_for "EXIT=202"; then
  tm capture-pane -p -J -t t | grep -q "needs a terminal window of at least 80 x 25 characters; this one is 70 x 20" &&
    pass "small window refused with a message" || fail "no message: $(screen)"
  screen | grep -q "KORVANTI Suite" && fail "the program drew its frame in a small window" || pass "nothing drawn"
else
  fail "small window: $(screen)"
fi

[ "$failures" -eq 0 ] && echo "all terminal checks passed" || echo "$failures terminal checks failed"
exit $((failures > 0))
