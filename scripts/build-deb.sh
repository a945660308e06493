#!/usr/bin/env bash
# Builds the Debian package in Release in its own build folder (build-deb/, or CW_DEB_BUILD_DIR)
# and prints its control data and contents. Further arguments go to CMake, for example a release's
# addresses: scripts/build-deb.sh -DCRUMBWARDEN_SITE_BASE_URL=... -DCRUMBWARDEN_ANALYSIS_SERVICE_URL=...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CW_DEB_BUILD_DIR:-$root/build-deb}"

"$root/scripts/install-deps.sh"
# Debian's hardening flags, as a Debian package build sets them: fortified functions, the stack
# protector, and read-only relocations bound at start-up.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# The package holds the program alone, so the tests, benchmarks and reference service stay out.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCRUMBWARDEN_BUILD_TESTS=OFF -DCRUMBWARDEN_BUILD_BENCH=OFF -DCRUMBWARDEN_BUILD_TOOLS=OFF "$@"
cmake --build "$build" -j "$(nproc)"

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/*.deb)
[ -f "${debs[0]}" ] || { echo "cpack wrote no package into $build" >&2; exit 1; }

dpkg-deb -I "${debs[0]}"
dpkg-deb -c "${debs[0]}"
echo "package: ${debs[0]}"
