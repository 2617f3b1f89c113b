#!/usr/bin/env bash
# The converter's command line against hostile input and failing output:
# every case ends in one "veltrane-fontconv: ..." message and exit status 1,
# writes no module and leaves an existing one as it was; fonts corrupted
# here from the Debian ones never crash it.
#
#   run-cli-tests.sh CONVERTER
set -uo pipefail
converter=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dejavu=/usr/share/fonts/truetype/dejavu
sans=$dejavu/DejaVuSans.ttf
mono=$dejavu/DejaVuSansMono.ttf
pcf_gz=/usr/share/fonts/X11/misc/6x13.pcf.gz
for f in "$sans" "$mono" "$pcf_gz"; do
  [ -f "$f" ] || { echo "skipped: $f is missing (Debian fonts-dejavu-core, xfonts-base)"; exit 77; }
done
gzip -dc "$pcf_gz" >"$work/6x13.pcf"

# Fonts damaged on purpose: the hhea ascender and descender of a TrueType
# font set to their extremes, a truncated font, and bytes changed at random.
python3 - "$sans" "$work" <<'PY'
import random, struct, sys
src, work = sys.argv[1], sys.argv[2]
data = bytearray(open(src, 'rb').read())
tables = {}
for i in range(struct.unpack('>H', data[4:6])[0]):
    tag, _, offset, _ = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
    tables[tag] = offset
hhea = tables[b'hhea']
huge = bytearray(data)
huge[hhea + 4:hhea + 8] = struct.pack('>hh', 32767, -32768)
open(work + '/hhea-extreme.ttf', 'wb').write(huge)
wide = bytearray(data)
wide[hhea + 10:hhea + 12] = struct.pack('>H', 65535)  # advanceWidthMax
open(work + '/hhea-wide.ttf', 'wb').write(wide)
open(work + '/truncated.ttf', 'wb').write(data[:3000])
rng = random.Random(23)
for name, path, count in (('ttf', src, 60), ('pcf', work + '/6x13.pcf', 60)):
    base = open(path, 'rb').read()
    for k in range(count):
        m = bytearray(base)
        # Most changes land in the tables a converter reads first.
        span = min(len(m), 4096 if k % 2 else len(m))
        for _ in range(rng.randint(1, 17)):
            m[rng.randrange(span)] = rng.randrange(256)
        open('%s/mutant-%s-%02d.%s' % (work, name, k, name), 'wb').write(m)
PY

# name | arguments | expected message on standard error
cases=(
  "negative code point|--font $sans --size 14 --chars -5|--chars: '-5' is not a code point"
  "surrogate|--font $sans --size 14 --chars U+D800|--chars: U+D800 is a surrogate (U+D800-U+DFFF), not a character"
  "surrogate range end|--font $sans --size 14 --chars U+0041-U+DFFF|--chars: U+DFFF is a surrogate"
  "backwards range|--font $sans --size 14 --chars U+0042-U+0041|--chars: range 'U+0042-U+0041' runs backwards"
  "missing font|--font $work/nonexistent.ttf --size 14|cannot read the font $work/nonexistent.ttf: No such file or directory"
  "directory as font|--font $work --size 14|cannot read the font $work: it is a directory"
  "not a font|--font $work/6x13.pcf.txt --size 14|cannot read $work/6x13.pcf.txt as a font: FreeType error 0x02, unknown file format"
  "truncated font|--font $work/truncated.ttf --size 14|cannot read $work/truncated.ttf as a font"
  "metrics out of range|--font $work/hhea-extreme.ttf --size 14 --format fixed-cell|$work/hhea-extreme.ttf: the face's ascender + descender at this size, 448 pixels, is outside 1-255: give --cell WxH"
  "huge cell for the record|--font $sans --size 14 --cell 255x255 --chars U+0000-U+10FFFF|a 255 x 255 cell takes 8129 bytes per glyph, more than the glyph record's 200"
  "glyph too big for the record|--font $sans --size 40 --bits 8 --chars U+0057|U+0057: 39 x 29 pixels take 1131 bytes, more than the glyph record's 200"
  "fixed-cell code point|--font $sans --size 14 --format fixed-cell --chars U+0041,U+0100|U+0100 cannot be listed in a fixed-cell font"
  "output limit|--font $sans --size 14 --ranges latin-1,cyrillic --max-output 20K|the module would be larger than --max-output 20.0 KiB after"
  "bad output limit|--font $sans --size 14 --max-output 12Q|--max-output wants a size in bytes"
  "cell with face advance|--font $sans --size 14 --cell 8x17 --advance face|--cell sets one cell for every glyph"
  "no strike|--font $work/6x13.pcf --size 14|$work/6x13.pcf: no 14-pixel strike (it has 13)"
  "unknown named range|--font $sans --size 14 --ranges latin-2|--ranges: 'latin-2' is not a code point"
  "missing text|--font $sans --size 14 --text $work/none.txt|cannot read the text $work/none.txt: No such file or directory"
  "malformed text|--font $sans --size 14 --text $work/bad-utf8.txt|--text $work/bad-utf8.txt: line 2 (byte 8): malformed UTF-8"
  "overlong text|--font $sans --size 14 --text $work/overlong.txt|--text $work/overlong.txt: line 1 (byte 1): malformed UTF-8 (an overlong form"
  "endless pixel art|--pixel-art /dev/zero|/dev/zero:1: a line longer than 4096 characters: this is not pixel art"
  "NUL in text|--font $sans --size 14 --text $work/nul.txt|--text $work/nul.txt: line 1 (byte 1): a NUL byte"
)
echo "not a font" >"$work/6x13.pcf.txt"
printf 'fine\nab\303(\n' >"$work/bad-utf8.txt"
printf '\300\201' >"$work/overlong.txt"
printf 'a\0b' >"$work/nul.txt"
echo "old module" >"$work/old.cpp"
for case in "${cases[@]}"; do
  IFS='|' read -r name args expected <<<"$case"
  # shellcheck disable=SC2086
  "$converter" $args --name t -o "$work/old.cpp" >/dev/null 2>"$work/err"
  status=$?
  if [ "$status" -ne 1 ]; then
    fail "$name: exit status $status, not 1 ($(cat "$work/err"))"
  elif ! grep -qF -- "veltrane-fontconv: $expected" "$work/err"; then
    fail "$name: expected 'veltrane-fontconv: $expected', got '$(cat "$work/err")'"
  elif [ "$(cat "$work/old.cpp")" != "old module" ]; then
    fail "$name: the existing module was changed"
  else
    passed=$((passed + 1))
  fi
done

expect() {  # name, condition...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else fail "$name"; fi
}

# Writing: a full device, standard output included; a file size limit in
# the middle of the write leaves the old module and no temporary file.
"$converter" --font "$sans" --size 14 --name t >/dev/full 2>"$work/err"
expect "standard output on a full device" [ $? -eq 1 ]
expect "standard output message" grep -qF "veltrane-fontconv: cannot write standard output: No space left on device" "$work/err"
"$converter" --font "$sans" --size 14 --name t -o /dev/full 2>"$work/err"
expect "full device as output" grep -qF "veltrane-fontconv: cannot write /dev/full: No space left on device" "$work/err"
mkdir "$work/out"
echo "old module" >"$work/out/font.cpp"
(trap '' XFSZ; ulimit -f 8; exec "$converter" --font "$sans" --size 14 --name t -o "$work/out/font.cpp") 2>"$work/err"
expect "write error exit status" [ $? -eq 1 ]
expect "write error message" grep -qF "veltrane-fontconv: cannot write $work/out/font.cpp: File too large" "$work/err"
expect "old module kept on a write error" [ "$(cat "$work/out/font.cpp")" = "old module" ]
expect "no temporary file left" [ "$(ls -A "$work/out")" = "font.cpp" ]
# A symbolic link is kept, its target replaced.
ln -s font.cpp "$work/out/link.cpp"
"$converter" --font "$sans" --size 14 --name t -o "$work/out/link.cpp" 2>/dev/null
expect "link kept" [ -L "$work/out/link.cpp" ]
expect "link target replaced" grep -q "extern const enhanced_font t = " "$work/out/font.cpp"

# Out of memory is reported as such. Sanitizer builds reserve far more
# address space than any limit here would allow, so they skip it.
libraries=$(ldd "$converter" 2>/dev/null || true)
if grep -qE 'lib(a|ub)san' <<<"$libraries"; then
  echo "skipped: out of memory under a sanitizer build"
else
  (ulimit -v 150000; exec "$converter" --font "$sans" --size 14 --chars U+0000-U+10FFFF --max-output 1G \
     --name t -o "$work/big.cpp") 2>"$work/err"
  expect "out of memory exit status" [ $? -eq 1 ]
  expect "out of memory message" grep -qF "veltrane-fontconv: out of memory" "$work/err"
  expect "no module when out of memory" [ ! -e "$work/big.cpp" ]
fi

# --text takes exactly the characters of the file, line ends excepted.
printf 'Hello, w\303\266rld \342\202\254\r\nHello\n' >"$work/strings.txt"
"$converter" --font "$sans" --size 14 --text "$work/strings.txt" --name t -o "$work/text.cpp" 2>"$work/err"
expect "--text lookup" grep -qF "t_lookup[11] = {" "$work/text.cpp"
expect "--text code points" grep -qF "0x0020, 0x002C, 0x0048, 0x0064, 0x0065, 0x006C, 0x006F, 0x0072, 0x0077, 0x00F6, 0x20AC," "$work/text.cpp"
expect "--text report" grep -qF "t: 11 glyphs, 2356 bytes of font data" "$work/err"
# --ranges with the missing ones left out; --chars order comes first.
"$converter" --font "$sans" --size 14 --chars U+0041 --ranges ascii --fallback none --name t -o "$work/r.cpp" 2>"$work/err"
expect "--chars then --ranges" grep -qF "t_lookup[95] = {" "$work/r.cpp"
expect "--chars first" grep -qF "    0x0041, 0x0020, 0x0021," "$work/r.cpp"
# A changed glyph is named on standard error and in the module's head.
"$converter" --font "$sans" --size 14 --chars U+0041 --name t -o "$work/a.cpp" 2>"$work/err"
expect "widening on standard error" grep -qF "t: U+0041: ink 9 columns wide: widened from 8 to 9, the pen moves 10 where the face advances 9" "$work/err"
expect "widening in the head" grep -qF "// U+0041: ink 9 columns wide: widened from 8 to 9, the pen moves 10 where the face" "$work/a.cpp"
expect "widened record" grep -qF "    {9, 17, 4, 0, 20, {" "$work/a.cpp"
# The head states the metrics the converter chose.
expect "metrics in the head" grep -qF "// Metrics: proportional, the face's ascent 13, descent 4 and line height 16" "$work/r.cpp"

# Damaged fonts: a message or a module, never a crash.
for f in "$work"/hhea-*.ttf "$work"/mutant-*; do
  for format in enhanced fixed-cell; do
    size=14
    case "$f" in *.pcf) size=13 ;; esac
    rm -f "$work/m.cpp"
    "$converter" --font "$f" --size $size --format $format --name t -o "$work/m.cpp" >/dev/null 2>"$work/err"
    status=$?
    if [ "$status" -eq 0 ]; then
      [ -s "$work/m.cpp" ] || fail "$(basename "$f") $format: exit 0 without a module"
    elif [ "$status" -eq 1 ]; then
      grep -q "^veltrane-fontconv: " "$work/err" || fail "$(basename "$f") $format: exit 1 without a message"
      [ -e "$work/m.cpp" ] && fail "$(basename "$f") $format: failed but wrote a module"
    else
      fail "$(basename "$f") $format: exit status $status: $(tail -n 3 "$work/err")"
    fi
    passed=$((passed + 1))
  done
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
