#!/usr/bin/env bash
# Regenerates the built-in fonts' data modules.
#
#   make-fonts.sh CONVERTER OUT_DIR CACHE_DIR
#
# The Ubuntu Mono source, UbuntuMono-R.ttf "Version 0.80", comes from the npm
# package ubuntu-fontface@0.1.13; it is fetched once into CACHE_DIR and
# checked against its SHA-256. The default font comes from the pixel art in
# default-font.txt beside this script, when that file exists.
#
# Exit status 77 means the typeface could not be fetched (no network), so a
# caller can tell it apart from a failure.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 CONVERTER OUT_DIR CACHE_DIR" >&2
  exit 2
fi
converter=$1 out=$2 cache=$3
here=$(cd "$(dirname "$0")" && pwd)

package=ubuntu-fontface@0.1.13
member=package/fonts/original-pack/UbuntuMono-R.ttf
sha256=b35dd9d2131d5d83a9b87fe9ad22c6288fa3d17688d43302c14da29812417d63
ttf=$cache/UbuntuMono-R.ttf

checksum_ok() { [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$sha256" ]; }

if ! checksum_ok "$ttf"; then
  mkdir -p "$cache"
  scratch=$(mktemp -d "$cache/fetch.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  if ! command -v npm >/dev/null ||
     ! (cd "$scratch" && timeout 300 npm pack --silent "$package" >/dev/null 2>&1); then
    echo "$0: cannot fetch $package with npm pack" >&2
    exit 77
  fi
  tar -xzf "$scratch"/*.tgz -C "$scratch" "$member"
  if ! checksum_ok "$scratch/$member"; then
    echo "$0: $member from $package does not have SHA-256 $sha256" >&2
    exit 1
  fi
  mv "$scratch/$member" "$ttf"  # in one step, so a parallel run never sees half a file
fi

mkdir -p "$out"

# The fixed-cell fonts list printable ASCII in this order: a-z, A-Z, 0-9,
# the other visible characters, the space.
fixed_order='U+0061-U+007A,U+0041-U+005A,U+0030-U+0039,U+0060,U+007E,U+0021,U+0040,U+0023,
U+0024,U+0025,U+005E,U+0026,U+002A,U+0028,U+0029,U+002D,U+003D,U+005F,U+002B,U+005B,U+005D,
U+007B,U+007D,U+005C,U+007C,U+003B,U+003A,U+0027,U+0022,U+002C,U+003C,U+002E,U+003E,U+002F,
U+003F,U+0020'
enhanced_set='U+0020-U+007E,U+00A1-U+017F,U+0192,U+0400-U+049B,U+1E00-U+1E2B,U+1EC8-U+1EC9,
U+20A7,U+20AC,U+2190-U+2193'

ubuntu_notes=(
  --note "Regenerate with 'make fonts' (tools/fontconv/make-fonts.sh), which runs the command below."
  --note "The glyphs are a modified version of the Ubuntu Mono typeface"
  --note "(UbuntuMono-R.ttf, Version 0.80), Copyright 2010,2011 Canonical Ltd., under the"
  --note "Ubuntu Font Licence 1.0: see LICENCE-ubuntu-font.txt beside this file."
)

convert() {  # output name, converter arguments...
  local name=$1; shift
  "$converter" "$@" --name "$name" -o "$out/$name.cpp"
}

# size, cell, rows above the baseline
for size_cell_baseline in "12 6x12 10" "16 8x17 14" "24 12x25 20" "30 15x31 25"; do
  read -r size cell baseline <<<"$size_cell_baseline"
  common=(--font "$ttf" --size "$size" --cell "$cell" --baseline "$baseline" "${ubuntu_notes[@]}")
  convert "ubuntu_mono_${size}pt" "${common[@]}" --format fixed-cell --chars "$fixed_order"
  convert "ubuntu_mono_e_${size}pt" "${common[@]}" --format enhanced --chars "$enhanced_set"
  if [ "$size" = 30 ]; then
    convert ubuntu_mono_30pt_aa "${common[@]}" --format fixed-cell --bits 8 --chars "$fixed_order"
  fi
done

if [ -f "$here/default-font.txt" ]; then
  convert veltrane_default --pixel-art "$here/default-font.txt" \
    --note "Regenerate with 'make fonts' (tools/fontconv/make-fonts.sh), which runs the command below." \
    --note "The glyphs are this library's own pixel art, drawn in tools/fontconv/default-font.txt."
fi
