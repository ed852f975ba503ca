# Sourced by the terminal tests: the program in a tmux pane (session "t") on a server of the test's
# own, the pass/fail tally and waits that poll the screen instead of sleeping a fixed time.
#   tmux_test_setup NAME    sets $work and $socket, skips the test without tmux
# The caller sets $program first; $key_pause (seconds after each key) defaults to 0.15.

tmux_test_setup() {
  if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed (tools/install-deps.sh installs it)"
    exit 0
  fi
  work=$(mktemp -d)
  socket="korvanti-$1-$$"
  trap cleanup EXIT
  unset TMUX
}

tm() { tmux -L "$socket" -f /dev/null "$@"; }
# A server that is killed leaves its socket file behind.
kill_server() {
  local path
  path=$(tm display -p '#{socket_path}' 2>/dev/null) || return 0
  tm kill-server 2>/dev/null
  rm -f "$path"
}
# The pane's pipe may still be writing its log for a moment after the server goes.
cleanup() {
  kill_server
  for _ in $(seq 20); do rm -rf "$work" 2>/dev/null && break; sleep 0.1; done
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

screen() { tm capture-pane -p -t t; }
# Waits up to 5 s for a text on the screen.
wait_for() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
key() { tm send-keys -t t "$@"; sleep "${key_pause:-0.15}"; }
