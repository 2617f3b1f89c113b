#!/bin/sh
# Links small C programs against the static library with the C compiler,
# -lm and --gc-sections, no C++ runtime, runs them, and reads their symbols:
# a program carries only the built-in fonts it names.
# Usage: check-links.sh CC NM ARCHIVE INCLUDE_DIR SOURCE_DIR WORK_DIR [EMULATOR...]
set -eu
cc=$1 nm=$2 archive=$3 include=$4 source=$5 work=$6
shift 6
emulator="$*"  # runs the programs of a cross build; words split as given
mkdir -p "$work"

link() {  # name: builds and runs source/name.c as work/name
  # (the macro makes every_function call every function; the size report also
  # builds it without, as its program (b))
  "$cc" -std=c99 -O2 -DVELTRANE_SIZE_NEW_SHAPES -I"$include" "$source/$1.c" "$archive" \
    -Wl,--gc-sections -lm -o "$work/$1"
  $emulator "$work/$1" >/dev/null || { echo "$1: the program failed"; exit 1; }
}

# Every built-in font object the program defines, one name a line.
fonts_in() {
  "$nm" --defined-only "$work/$1" | awk '{print $3}' |
    grep -E '^(ubuntu_mono_|veltrane_default)' | sort | tr '\n' ' ' || true
}

link every_function
link one_font
link own_font
link default_font

got=$(fonts_in one_font)
want="ubuntu_mono_12pt ubuntu_mono_12pt_data ubuntu_mono_12pt_lookup "
[ "$got" = "$want" ] || { echo "one_font links the fonts: $got(expected $want)"; exit 1; }
got=$(fonts_in own_font)
[ -z "$got" ] || { echo "own_font links built-in fonts: $got"; exit 1; }
got=$(fonts_in default_font)
want="veltrane_default veltrane_default_data veltrane_default_lookup "
[ "$got" = "$want" ] || { echo "default_font links the fonts: $got(expected $want)"; exit 1; }
size "$work/one_font" "$work/own_font" "$work/every_function" 2>/dev/null || true
echo "links from C with -lm alone; each program holds only the fonts it names"
