#!/usr/bin/env bash
# The pixel-art reader: a good file gives exactly the expected module, and
# every malformed file is refused with FILE:LINE and what is wrong.
#
#   run-reader-tests.sh CONVERTER
set -uo pipefail
converter=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The fixture's module, byte for byte.
if ! (cd "$here" && "$converter" --pixel-art fixture.txt --name tiny_font -o "$work/tiny.cpp"); then
  echo "FAIL: the fixture was refused"; failures=$((failures + 1))
elif ! diff -u "$here/fixture.expected.cpp" "$work/tiny.cpp"; then
  echo "FAIL: the fixture's module differs from fixture.expected.cpp"; failures=$((failures + 1))
fi

# name | file content (printf format) | expected message on standard error
cases=(
  "too few rows|U+0041 2 3 0\nXX\nXX\n\nU+0042 1 1 0\nX\n|bad.txt:1: block U+0041 has 2 rows, its header gives 3"
  "too few rows at the end|U+0041 2 3 0\nXX\n|bad.txt:1: block U+0041 has 1 row, its header gives 3"
  "too many rows|U+0041 2 1 0\nXX\nXX\n|bad.txt:3: block U+0041 has more rows than the 1 its header gives"
  "row too long|U+0041 2 2 0\nXX\nXXX\n|bad.txt:3: row 2 of U+0041 has 3 characters, its header gives width 2"
  "row too short|U+0041 3 1 0\nXX\n|bad.txt:2: row 1 of U+0041 has 2 characters, its header gives width 3"
  "other character|U+0041 3 1 0\nX#X\n|bad.txt:2: row 1 of U+0041 has '#' at column 2"
  "lowercase x|U+0041 3 1 0\nXx.\n|bad.txt:2: row 1 of U+0041 has 'x' at column 2"
  "no separator|U+0041 1 1 0\nX\nU+0042 1 1 0\nX\n|bad.txt:3: a blank line must separate the blocks"
  "duplicate|U+0041 1 1 0\nX\n\nU+0041 1 1 0\nX\n|bad.txt:4: U+0041 appears twice"
  "unsorted|U+0042 1 1 0\nX\n\nU+0041 1 1 0\nX\n|bad.txt:4: U+0041 comes after U+0042: blocks must ascend"
  "too big for the record|U+0041 41 40 0\n|bad.txt:1: 41 x 40 pixels do not fit the 200-byte glyph bitmap"
  "width over 255|U+0041 256 1 0\n|bad.txt:1: width '256' is not 0 to 255"
  "descent below the glyph|U+0041 1 1 2\nX\n|bad.txt:1: descent 2 exceeds height 1"
  "bad reserved|U+0041 1 1 0 reserved=300\nX\n|bad.txt:1: expected 'reserved=N' with N from 0 to 255"
  "missing field|U+0041 1 1\nX\n|bad.txt:1: expected 'U+XXXX WIDTH HEIGHT DESCENT [reserved=N]'"
  "not hex|U+00G1 1 1 0\nX\n|bad.txt:1: 'U+00G1' is not a code point"
  "beyond Unicode|U+110000 1 1 0\nX\n|bad.txt:1: 'U+110000' is not a code point"
  "stray text|# fine\nhello\n|bad.txt:2: expected a block header"
  "comment inside a block|U+0041 1 2 0\nX\n# no\nX\n|bad.txt:1: block U+0041 has 1 row, its header gives 2"
  "empty file|# nothing here\n|bad.txt:1: no glyph blocks"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name content expected <<<"$case"
  printf "$content" >"$work/bad.txt"
  if (cd "$work" && "$converter" --pixel-art bad.txt --name bad -o out.cpp) 2>"$work/err"; then
    echo "FAIL: $name: accepted"; failures=$((failures + 1))
  elif ! grep -qF -- "$expected" "$work/err"; then
    echo "FAIL: $name: expected '$expected', got '$(cat "$work/err")'"; failures=$((failures + 1))
  fi
  [ -e "$work/out.cpp" ] && { echo "FAIL: $name: wrote a module"; failures=$((failures + 1)); rm -f "$work/out.cpp"; }
done

total=$(( ${#cases[@]} + 1 ))
echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
