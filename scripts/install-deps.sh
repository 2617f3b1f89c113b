#!/usr/bin/env bash
# Installs the Debian packages one make target needs, when they are missing.
# As root it runs apt-get; otherwise it names what to install and goes on
# (the build reports what it then lacks).
#   scripts/install-deps.sh demo       the library, the demo and veltrane-draw
#   scripts/install-deps.sh test       the whole test suite (the default)
#   scripts/install-deps.sh docs|bench|fuzz|coverage
#   scripts/install-deps.sh [SET] PACKAGE...   a set (demo when none is
#                                      named) and what a target needs besides,
#                                      e.g. emscripten
set -euo pipefail

demo=(cmake ninja-build g++)
# The converter's tests read real fonts (DejaVu, the X11 bitmap fonts) and
# compressed PCF files; the PNG output and the Python package have tests of
# their own.
test=("${demo[@]}" pkg-config libgtest-dev libgmock-dev python3 python3-pil libfreetype-dev
      fonts-dejavu-core xfonts-base zlib1g-dev
      libpng-dev python3-numpy python3-pytest python3-venv python3-build python3-setuptools python3-wheel)
set_name=test
case "${1:-}" in
  demo|test|docs|bench|fuzz|coverage) set_name=$1; shift ;;
  -*) echo "usage: $0 [demo|test|docs|bench|fuzz|coverage] [PACKAGE...]" >&2; exit 2 ;;
  "") ;;
  *) set_name=demo ;;
esac
case "$set_name" in
  demo) packages=("${demo[@]}") ;;
  test) packages=("${test[@]}") ;;
  docs) packages=(doxygen) ;;
  bench) packages=("${demo[@]}" libbenchmark-dev python3) ;;
  fuzz) packages=("${demo[@]}" clang libclang-rt-14-dev python3) ;;
  coverage) packages=("${test[@]}" lcov) ;;
esac
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing Debian packages (install them with apt-get as root): ${missing[*]}" >&2
fi
