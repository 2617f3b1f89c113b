#!/bin/sh
# Builds veltrane-bench of an earlier commit for a same-run comparison
# (make bench-compare, make bench-peers BASE=...), and prints the directory
# that holds it. The commit's tree is unpacked with `git archive` into
# OUT/<commit>/src, so the working tree and its branches stay untouched, and
# built in OUT/<commit>/build with the Release flags of the bench build.
#
#     bench/peers/build-base.sh COMMIT OUT [JOBS] [--current-workloads]
#
# --current-workloads builds the commit's library with this tree's
# bench/workloads.hpp and bench/ours.cpp, so that rows added since then are
# measured on both sides (ours.cpp calls only the public interface); where
# it calls a function the commit lacks, the commit's own workloads are used,
# and the script says so.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 COMMIT OUT [JOBS] [--current-workloads]" >&2
  exit 2
fi
commit=$1
out=$2
jobs=${3:-3}
current=${4:-}
here=$(cd "$(dirname "$0")/../.." && pwd)

sha=$(git -C "$here" rev-parse --verify --quiet "$commit^{commit}") || {
  echo "build-base.sh: no commit named '$commit'" >&2
  exit 2
}
dir=$out/$(git -C "$here" rev-parse --short=12 "$sha")
[ "$current" = --current-workloads ] && dir=$dir-current-workloads

if [ ! -f "$dir/src/.unpacked" ]; then
  rm -rf "$dir/src"
  mkdir -p "$dir/src"
  git -C "$here" archive "$sha" | tar -x -C "$dir/src"
  touch "$dir/src/.unpacked"
fi
if [ "$current" = --current-workloads ]; then
  # cp -p keeps the times, so an unchanged copy does not rebuild.
  cp -p "$here/bench/workloads.hpp" "$here/bench/ours.cpp" "$dir/src/bench/"
fi

generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# The commit's own warnings are not ours to fix here: no -Werror.
# shellcheck disable=SC2086
cmake -S "$dir/src" -B "$dir/build" $generator -DCMAKE_BUILD_TYPE=Release \
  -DVELTRANE_BUILD_BENCH=ON -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_EXAMPLES=OFF \
  -DVELTRANE_BUILD_TOOLS=OFF >&2
if ! cmake --build "$dir/build" --parallel "$jobs" --target veltrane-bench >&2; then
  if [ "$current" = --current-workloads ]; then
    echo "build-base.sh: $commit does not build with this tree's workloads (a function they" \
      "call is newer); measuring it with its own workloads instead" >&2
    exec "$0" "$commit" "$out" "$jobs"
  fi
  exit 1
fi
echo "$dir/build/bench"
