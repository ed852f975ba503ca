#!/usr/bin/env bash
# Faults on a real terminal (a tmux pane of 80 x 25): SIGTERM, SIGHUP and a resize, each at a
# question, at the pause of an observation listing and at the abort confirmation. After a signal
# the shell gets its terminal back whole: modes, cursor shape, scroll region, attributes, and the
# frame left in view. After a resize the screen is drawn again whole and the dialogue goes on.
set -u
program=$(realpath "${1:?usage: terminal_faults_test.sh path/to/korvanti}")
# shellcheck source=tests/shell/tmux_lib.sh
. "$(dirname "$0")/tmux_lib.sh"
tmux_test_setup faults-test
key_pause=0.1

# 22 observations of 3 variables: the listing on the screen pauses after its first 18 lines.
{
  echo "A B C"
  for i in $(seq 22); do echo "$i $((i * 2)) $((i % 5))"; done
} >"$work/obs.dat"

# Waits up to 5 s for the screen to read as given.
wait_for_screen() {
  for _ in $(seq 50); do
    [ "$(screen)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 5 s for the screen, colours included, to read as the file says.
wait_for_capture() {
  for _ in $(seq 50); do
    tm capture-pane -p -e -t t | cmp -s - "$1" && return 0
    sleep 0.1
  done
  return 1
}
answer() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do key -l "${text:i:1}"; done
  key Enter
}
# The last cursor-shape sequence the program sent.
last_shape() { grep -ao $'\e\[[0-9] q' "$work/raw.log" | tail -1 | tr -d '\033'; }
erasures() { grep -ao $'\e\[2J' "$work/raw.log" | wc -l; }

# The program runs under sh, which reports its status and the terminal's modes at once: an
# interactive bash would put back its own saved modes after a job that a signal killed.
cat >"$work/run.sh" <<'EOF'
"$1"
echo "EXIT=$?"
stty -a | tr ' ' '\n' | grep -xE -- '-?(echo|icanon|isig)' | tr '\n' ' '
echo STTY
EOF
program_pid() {
  local wrapper
  wrapper=$(ps -o pid= --ppid "$(tm display -p -t t '#{pane_pid}')" | tr -d ' ' | head -1)
  ps -o pid= --ppid "$wrapper" | tr -d ' ' | head -1
}

# Each scenario has its own tmux server, so that none waits for the last one to go.
scenario=0
start_program() {
  kill_server
  scenario=$((scenario + 1))
  socket="korvanti-faults-test-$$-$scenario"
  : >"$work/raw.log"
  tm new-session -d -s t -x 80 -y 25 "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME=$work bash --norc --noprofile"
  tm set -g status off
  tm resize-window -t t -x 80 -y 25
  tm send-keys -t t "PS1='$ '; clear" Enter
  wait_for '$' || true
  tm pipe-pane -O -t t "cat >>$work/raw.log"
  tm send-keys -t t "cd $work && clear && sh run.sh $program" Enter
  wait_for "INPUT FROM FILE (n,Y)?"
}

# Brings the program to a place where it waits for a key. last_lines: the rows the shell is to
# continue below; frame_stays: whether there is room below them for the shell's lines, so that
# the banner stays in row 1.
status_line="Free for non-profit use - PLEASE SHARE - send comments to us, 25(vars)*400(obs)"
last_lines="" frame_stays=1
reach() {
  case $1 in
    question)
      key -l n
      last_lines="INPUT FROM FILE (n,Y)? n" frame_stays=1
      ;;
    pause)
      answer y && answer obs.dat && answer y && answer n && answer "" && answer y
      wait_for "ENTER TO CONTINUE:" || return 1
      # The pause is on the dialogue's last row: the shell goes on below the status line.
      last_lines="ENTER TO CONTINUE:"$'\n'"$status_line" frame_stays=0
      ;;
    confirmation)
      key C-c
      wait_for "Press TAB to confirm, any other key to cancel" || return 1
      last_lines="Press TAB to confirm, any other key to cancel" frame_stays=1
      ;;
  esac
}

# Waits up to 5 s for the run to be over: sh has reported the modes and bash shows its prompt.
# (The shell writes over what the program left, the status line too, without erasing it.)
wait_for_prompt() {
  for _ in $(seq 50); do
    [ "$(screen | grep -A1 "STTY" | tail -1)" = '$' ] && return 0
    sleep 0.1
  done
  return 1
}

# The modes the terminal had right after the program, as sh reported them.
expect_modes() {
  local what=$1 modes
  modes=$(screen | grep -o "^.*STTY" | tail -1)
  [[ " $modes " == *" echo "* && " $modes " == *" icanon "* && " $modes " == *" isig "* ]] &&
    pass "$what: terminal modes restored" || fail "$what: terminal modes not restored: $modes"
}

# After a signal: the status tells the signal, the shell goes on right below the program's last
# line, and its terminal is as it was: echo and canonical input, the user's cursor, plain
# colours, and no scroll region (a long output scrolls the whole screen, banner included).
expect_restored() {
  local what=$1 status=$2 report=$3
  if ! wait_for "EXIT=$status" || ! wait_for_prompt; then
    fail "$what: no EXIT=$status and prompt: $(screen | tail -5)"
    return
  fi
  pass "$what: exit status $status"
  local shown expected_rows actual_rows exit_row
  shown=$(screen)
  # sh reports the signal ("Terminated", "Hangup") on the line before the status.
  expected_rows="$last_lines"$'\n'"$report"$'\n'"EXIT=$status"
  actual_rows=$(grep -x -B $(($(wc -l <<<"$expected_rows") - 1)) "EXIT=$status" <<<"$shown")
  [ "$actual_rows" = "$expected_rows" ] && pass "$what: the shell goes on below the last line" ||
    fail "$what: the rows down to EXIT: $(tr '\n' '|' <<<"$actual_rows")"
  if [ "$frame_stays" = 1 ]; then
    head -1 <<<"$shown" | grep -q "^KORVANTI Suite, Ver 2.0" && pass "$what: banner still in row 1" ||
      fail "$what: row 1 after the end: $(head -1 <<<"$shown")"
  fi
  # The shell's text in the default colours (39, 49): the row alone, captured from a reset state.
  exit_row=$(grep -n -x "EXIT=$status" <<<"$shown" | cut -d: -f1)
  local coloured
  coloured=$(tm capture-pane -p -e -S "$((exit_row - 1))" -E "$((exit_row - 1))" -t t)
  [[ "$coloured" == *EXIT=* ]] || fail "$what: row $exit_row moved: $coloured"
  coloured=${coloured%%EXIT=*}
  coloured=${coloured//$'\e[39m'/}
  coloured=${coloured//$'\e[49m'/}
  coloured=${coloured//$'\e[0m'/}
  [ -z "$coloured" ] && pass "$what: attributes reset" ||
    fail "$what: the shell writes with $(printf %s "$coloured" | cat -v)"
  expect_modes "$what"
  [ "$(last_shape)" = "[0 q" ] && pass "$what: cursor shape reset" ||
    fail "$what: last cursor shape was $(last_shape)"

  key -l "seq 101 140; echo SEQ DONE"
  key Enter
  wait_for_screen "$(seq 118 140)"$'\n'"SEQ DONE"$'\n''$' && pass "$what: no scroll region left" ||
    fail "$what: after 40 lines the screen reads: $(screen | head -3 | tr '\n' '|') ... $(screen | tail -3 | tr '\n' '|')"
}

# Something else writes on the terminal, as a resize can leave it in any state.
scribble() {
  printf '\e[12;30H\e[41mJUNK JUNK\e[0m\e[1;1H' >"$(tm display -p -t t '#{pane_tty}')"
  wait_for "JUNK JUNK" || fail "could not write on the pane"
}
# Waits up to 5 s for the program to have erased the screen so many times since the start.
wait_for_erasures() {
  for _ in $(seq 50); do
    [ "$(erasures)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# After a resize: the next drawing is a whole one; the terminal, whatever it showed, shows the
# screen as before, at the new size and back at the old, with the cursor where it was.
expect_redrawn() {
  local what=$1
  tm capture-pane -p -e -t t >"$work/before.txt"
  { cat "$work/before.txt"; printf '\n%.0s' 1 2 3 4 5; } >"$work/bigger.txt"
  local cursor_before
  cursor_before=$(tm display -p -t t '#{cursor_x} #{cursor_y}')
  local erased
  erased=$(erasures)
  scribble
  tm resize-window -t t -x 100 -y 30
  wait_for_capture "$work/bigger.txt" && pass "$what: the screen drawn again at 100 x 30" ||
    fail "$what: at 100 x 30: $(diff <(tm capture-pane -p -e -t t) "$work/bigger.txt" | head -6 | cat -v)"
  scribble
  tm resize-window -t t -x 80 -y 25
  wait_for_capture "$work/before.txt" && pass "$what: the screen drawn again at 80 x 25" ||
    fail "$what: at 80 x 25: $(diff <(tm capture-pane -p -e -t t) "$work/before.txt" | head -6 | cat -v)"
  wait_for_erasures $((erased + 2)) && pass "$what: each resize draws it all" ||
    fail "$what: $(($(erasures) - erased)) whole drawings for two resizes"
  [ "$(tm display -p -t t '#{cursor_x} #{cursor_y}')" = "$cursor_before" ] &&
    pass "$what: the cursor where it was" ||
    fail "$what: cursor at $(tm display -p -t t '#{cursor_x} #{cursor_y}'), was $cursor_before"
}

# The dialogue goes on after the resize, and the run ends normally.
expect_goes_on() {
  local what=$1 ok=1
  case $2 in
    question)
      key Enter
      wait_for "VARIABLES>" || ok=0
      ;;
    pause)
      key Enter
      wait_for "OBSERVATION 9" || ok=0
      ;;
    confirmation)
      key -l x
      [ "$(screen | grep -c "INPUT FROM FILE (n,Y)?")" -eq 2 ] || wait_for_count_two || ok=0
      answer n
      wait_for "VARIABLES>" || ok=0
      ;;
  esac
  [ "$ok" = 1 ] && pass "$what: the dialogue goes on" || fail "$what: after the resize: $(screen | tail -6)"
  key C-c
  wait_for "Press TAB to confirm" && key Tab
  wait_for "EXIT=0" && wait_for_prompt && pass "$what: normal end after the resize" ||
    fail "$what: no end: $(screen | tail -4)"
  expect_modes "$what"
}
wait_for_count_two() {
  for _ in $(seq 50); do
    [ "$(screen | grep -c "INPUT FROM FILE (n,Y)?")" -eq 2 ] && return 0
    sleep 0.1
  done
  return 1
}

for place in question pause confirmation; do
  for sig in TERM HUP; do
    what="SIG$sig at the $place"
    if start_program && reach "$place"; then
      kill -s "$sig" "$(program_pid)"
      report=Terminated
      [ "$sig" = HUP ] && report=Hangup
      expect_restored "$what" $((128 + $(kill -l "$sig"))) "$report"
    else
      fail "$what: not reached: $(screen | tail -6)"
    fi
  done
  what="resize at the $place"
  if start_program && reach "$place"; then
    expect_redrawn "$what"
    expect_goes_on "$what" "$place"
  else
    fail "$what: not reached: $(screen | tail -6)"
  fi
done

[ "$failures" -eq 0 ] && echo "all terminal fault checks passed" || echo "$failures terminal fault checks failed"
exit $((failures > 0))
