#!/usr/bin/env bash
# Builds and runs the analyses benchmark against the program's library.
# Usage: bash bench/analyses.sh [build-dir] [repetitions]   (build-dir defaults to build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
repetitions="${2:-20}"
if [ ! -f "$build/libkorvanti_core.a" ]; then
  echo "no $build/libkorvanti_core.a: build the program first (make)" >&2
  exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I "$root/src" "$root/bench/analyses.cpp" \
  "$build/libkorvanti_core.a" -o "$out/analyses_bench"
"$out/analyses_bench" "$out/report.txt" "$repetitions"
