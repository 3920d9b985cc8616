#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail

QUOR_PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libsqlite3-dev
  libssl-dev
  libsdl2-dev libavformat-dev libavcodec-dev libswresample-dev libswscale-dev libavutil-dev ffmpeg
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-dejavu-extra
  libstb-dev libcurl4-openssl-dev libcpp-httplib-dev libbullet-dev
  xvfb xauth xdotool imagemagick
  python3 sqlite3
)

quor_install_packages() {
  local missing=()
  for p in "${QUOR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one build folder: quor_build DIR [cmake options...]
quor_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
