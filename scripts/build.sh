#!/usr/bin/env bash
# Configures and builds the project into ./build (Debug, Ninja, ccache): every target, or the
# targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
# the test suite, the demo and the Release package fill more than the default 5 GB
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-30G}
# on a miss the cache takes the headers from the compiler's dependency list instead of running the
# preprocessor first: a fifth of an area's compile, as much again as a test program's compile
export CCACHE_DEPEND=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The Debug build compiles with clang where it is installed: on this code at -O0 it takes a little
# over half of GCC's time, and its precompiled headers are small enough to share between the test
# programs. The Release build (scripts/package.sh) stays with GCC.
compiler=$(command -v clang++ || command -v c++)
# a build folder made with another compiler is configured anew (CMake keeps the first one it saw)
# (compared as a string: a compiler's name such as clang++ is no pattern)
cached=$( { sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/CMakeCache.txt 2>/dev/null || true; } | head -n1)
if [ -f build/CMakeCache.txt ] && [ "$cached" != "$compiler" ]; then
  rm -rf build/CMakeCache.txt build/CMakeFiles build/build.ninja
fi
# a new area or test folder is only seen by a fresh configure: remember which ones exist
areas=$( { find src tests bench -name CMakeLists.txt 2>/dev/null || true; } | sort | tr '\n' ' ')
if [ ! -f build/build.ninja ] || [ "$(cat build/.nt-areas 2>/dev/null)" != "$areas" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$compiler" "${launcher[@]}" >/tmp/nt-cmake-configure.log 2>&1 \
    || { cat /tmp/nt-cmake-configure.log; exit 1; }
  printf '%s' "$areas" > build/.nt-areas
fi
# AUTOMOC keeps its own list of headers per target and can miss headers that a merge added:
# when the set of headers changes, let every target rescan
headers=$( { find src tests bench -name '*.h' 2>/dev/null || true; } | sort | md5sum | cut -d' ' -f1)
if [ "$(cat build/.nt-headers 2>/dev/null)" != "$headers" ]; then
  find build -maxdepth 4 -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  printf '%s' "$headers" > build/.nt-headers
fi
# keep the output short: only warnings, errors and the final line
# targets named on the command line (the demo's), or everything
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build -j"${NT_BUILD_JOBS:-$(nproc)}" "${targets[@]}" | { grep -vE '^\[[0-9]+/[0-9]+\] (Building|Linking|Automatic|Generating|Running)' || true; }
