#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and fuzz targets, the reference service and
# its own Debian package need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libsqlite3-dev sqlite3
  libpsl-dev
  libssl-dev openssl
  libcurl4-openssl-dev
  libpugixml-dev
  nlohmann-json3-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev
  osslsigncode
  xvfb xauth
  weston qt6-wayland
  dpkg-dev file desktop-file-utils appstream man-db
  clang libclang-rt-dev
)
optional=(fonts-wine fonts-dejavu-core)

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}"
# Tahoma comes with fonts-wine where the archive has it; the program falls back to a sans font.
for p in "${optional[@]}"; do
  $SUDO apt-get install -y -qq --no-install-recommends "$p" || echo "note: $p is not available; using a fallback font"
done
