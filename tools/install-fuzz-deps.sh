#!/usr/bin/env bash
# clang's fuzzer runtime, for the fuzz targets only.
set -euo pipefail
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long){return 0;}' |
     clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq clang libclang-rt-14-dev
fi
