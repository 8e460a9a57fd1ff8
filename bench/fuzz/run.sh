#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzzing build for a while: over its seeds (kept here in
# seeds/<target>), new inputs into a corpus folder of its own inside the build folder, with the
# options the target needs. Prints libFuzzer's lines; ends non-zero when it found a fault (the
# input that shows it is left as crash-*, leak-*, oom-* or timeout-* in the current folder).
#
#   bench/fuzz/run.sh <target> [seconds, default 600] [build folder, default build-fuzz]
#
# The build folder is made as docs/fuzzing.md says (clang, -DNT_FUZZ=ON, which brings ASan and UBSan).
# The memory limits are low on purpose: a target that holds more than a few hundred MB, or asks
# for more than 256 MB at once, has let an input decide what it costs, and that is a finding
# (an oom-* input).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: $0 <target> [seconds] [build folder]}
seconds=${2:-600}
build=${3:-$here/../../build-fuzz}
binary=$(find "$build/bench" -type f -name "$target" -perm -u+x | head -n 1)
[ -n "$binary" ] || { echo "no $target under $build/bench: build it first" >&2; exit 2; }
corpus=$build/corpus/$target
mkdir -p "$corpus"
seeds=()
[ -d "$here/seeds/$target" ] && seeds=("$here/seeds/$target")
options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=768 -malloc_limit_mb=256 -print_final_stats=1)
case $target in
  # a search through a directory server of the target takes up to its own time limit
  fuzz_ldapanswer) options+=(-timeout=30) ;;
  # the reader's dictionary and seeds are written by the default build's fuzz_seeds
  fuzz_pbxreader) options+=(-max_len=20000)
                  [ -f "$build/fuzz.dict" ] && options+=(-dict="$build/fuzz.dict") ;;
  fuzz_hiddescriptor) options+=(-max_len=5000 -timeout=2) ;;
  # a whole mail session: greeting, EHLO with its extensions, login, the mail and QUIT
  fuzz_smtpreply) options+=(-max_len=4096) ;;
  # pictures: a header and enough of the data behind it to reach the decoders' own paths
  fuzz_picture|fuzz_thumbnail) options+=(-max_len=16384) ;;
esac
export LSAN_OPTIONS=suppressions=$here/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# freed memory kept back for finding late uses: less than the default, so the RSS limit measures the target
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
exec "$binary" "${options[@]}" "$corpus" "${seeds[@]}"
