#!/usr/bin/env bash
# Builds the editor-bytes benchmark against a build's core library and runs it.
#   bash bench/editor_bytes.sh [build-dir]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
cmake --build "$build" --target korvanti_core >/dev/null
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I "$root/src" "$root/bench/editor_bytes.cpp" \
  "$build/libkorvanti_core.a" -o "$build/editor_bytes"
"$build/editor_bytes"
