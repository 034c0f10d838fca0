#!/bin/sh
# Fuzzes ReadTgaFile for a bounded time, starting from freshly made seeds, the
# committed regression inputs and whatever earlier runs in this tree kept.
#   run_tga_fuzzer.sh FUZZER SEED_SCRIPT REGRESSIONS WORKDIR SECONDS
#
# Inputs are at most 4 KiB, and a reader that allocates only what the file
# can fill never asks for more than that; 1 MiB (libFuzzer's smallest cap)
# therefore flags any block sized from a header the file does not back.
set -eu
fuzzer=$1 seed_script=$2 regressions=$3 work=$4 seconds=$5

if [ ! -x "$fuzzer" ]; then
  echo "no clang libFuzzer build of the reader: skipped"
  exit 77
fi
rm -rf "$work/seeds" "$work/found"
python3 "$seed_script" "$work/seeds"
mkdir -p "$work/corpus" "$work/found"

if ! "$fuzzer" -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=1 -rss_limit_mb=1024 -timeout=5 \
    -artifact_prefix="$work/found/" -print_final_stats=1 "$work/corpus" "$work/seeds" "$regressions"; then
  echo "the reader broke; add the input from $work/found/ to $regressions" >&2
  exit 1
fi
