# Sourced by the benchmarks: builds the floor they compare against, a minimal C++ program made with
# the program's own compiler, compile flags and link flags, into "$build/minimal_program".
#   build_minimal_program BUILD_DIR   (sets $minimal)
build_minimal_program() {
  local build=$1 compiler type flags link_flags
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:FILEPATH=//p' "$build/CMakeCache.txt")
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
  flags=$(sed -n "s/^CMAKE_CXX_FLAGS_${type^^}:STRING=//p" "$build/CMakeCache.txt")
  # The link flags of the program's own link step (for instance a static C++ runtime).
  link_flags=$(awk '/^build korvanti:/ { in_link = 1; next } in_link && /^build / { exit }
                    in_link && /LINK_FLAGS =/ { sub(/.*LINK_FLAGS = /, ""); print; exit }' "$build/build.ninja")
  minimal="$build/minimal_program"
  printf '#include <iostream>\nint main() { std::cout << "KORVANTI\\n"; return 0; }\n' >"$build/minimal_program.cpp"
  # shellcheck disable=SC2086
  "${compiler:-c++}" -std=c++20 $flags "$build/minimal_program.cpp" -o "$minimal" $link_flags
}
