#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, and
# any named as arguments, when they are missing. As root it runs apt-get;
# otherwise it names what to install and goes on (the build reports what it
# then lacks).
set -euo pipefail

packages=(cmake ninja-build g++ clang pkg-config libgtest-dev libbenchmark-dev
          python3 python3-pil libfreetype-dev fonts-dejavu-core xfonts-base zlib1g-dev lcov libpng-dev
          python3-numpy python3-pytest python3-venv python3-build python3-setuptools python3-wheel)
packages+=("$@")  # what a particular target needs besides, e.g. emscripten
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
