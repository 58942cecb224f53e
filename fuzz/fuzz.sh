#!/bin/sh
# Longer fuzz runs: every target (or those named) at once, each for SECONDS (default
# 1800) with WORKERS processes (default 1), keeping what they find in
# build-fuzz/found/TARGET and any crash in build-fuzz/findings. Prints each target's
# executions at the end.
#
# usage: fuzz/fuzz.sh [SECONDS [WORKERS [TARGET...]]]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-1800}
workers=${2:-1}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
targets=${*:-$(cd fuzz/targets && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')}

cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"
if [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

for target in $targets; do
  mkdir -p "build-fuzz/found/$target" build-fuzz/findings
  inputs="fuzz/corpus/$target"
  [ -d "fuzz/regressions/$target" ] && inputs="$inputs fuzz/regressions/$target"
  # A MIDI file the synth cannot get past hangs the input: a finding after 10 s. The
  # pages target keeps the game from one input to the next: what it keeps is no leak.
  options=
  [ "$target" = midi ] || [ "$target" = synth ] && options=-timeout=10
  [ "$target" = pages ] && options=-detect_leaks=0
  # shellcheck disable=SC2086
  nice -n 10 build-fuzz/fuzz_"$target" -fork="$workers" -max_total_time="$seconds" $options \
    -artifact_prefix="build-fuzz/findings/$target-" "build-fuzz/found/$target" $inputs \
    >"build-fuzz/$target.log" 2>&1 &
  echo $! >"build-fuzz/$target.pid"
done

status=0
for target in $targets; do
  if ! wait "$(cat "build-fuzz/$target.pid")"; then
    echo "$target: a finding, see build-fuzz/$target.log and build-fuzz/findings"
    status=1
  fi
  # Fork mode's progress lines start with the executions so far: "#123456: cov: ...".
  runs=$(grep -o '^#[0-9]*:' "build-fuzz/$target.log" | tail -1 | tr -d '#:')
  echo "$target: ${runs:-0} executions"
done
exit $status
