#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Silkbrawl need.
# Safe to run again: it installs only what is missing. Needs root or sudo.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config
  # engine libraries
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  # the font the game draws its text with
  fonts-dejavu-core
  # tests, benchmarks and the member-naming check
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-tidy
  # screenshots and scripted sessions without a display; reading saves by hand
  xvfb xauth xdotool sqlite3
  # fuzzing (make fuzz): clang with libFuzzer
  clang libclang-rt-dev
  # installing and packaging: icon sizes, the man page, the Debian package, checking
  # the launcher entry and the AppStream metadata
  librsvg2-bin help2man dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: everything is installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
