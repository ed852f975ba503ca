#!/usr/bin/env bash
# Every benchmark in turn, against one build folder:  bash bench/run_all.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
bash "$here/startup.sh" "$build"
bash "$here/editor_bytes.sh" "$build"
bash "$here/analyses.sh" "$build"
bash "$here/end_to_end.sh" "$build"
