#!/usr/bin/env bash
# Installs what is missing, builds the program and the reference service, starts the service on
# loopback and then the program, built to trust the service's throw-away CA.
#   scripts/run.sh          the program over this user's own browser profiles, judged by the tracker lists
#   scripts/run.sh --demo   the program over a made-up home folder with sample Chrome and Firefox
#                           profiles, judged by the reference service
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CW_RUN_BUILD_DIR:-$root/build-run}"
certs="$build/certs"

demo=false
case "${1:-}" in
  --demo) demo=true ;;
  "") ;;
  *) echo "usage: $0 [--demo]" >&2; exit 2 ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "crumbwarden: no display found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Run this from a desktop session, or under a virtual display: xvfb-run -a $0 $*" >&2
  exit 1
fi

"$root/scripts/install-deps.sh"
"$root/scripts/make-certs.sh" "$certs"
# The demo shows the service path; over the user's own profiles the lists judge (no service address).
service_url=""
$demo && service_url="https://127.0.0.1:18443/cookies/"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRUMBWARDEN_BUILD_BENCH=OFF \
  -DCRUMBWARDEN_EXTRA_CA_FILE="$certs/ca.pem" -DCRUMBWARDEN_ANALYSIS_SERVICE_URL="$service_url" > /dev/null
cmake --build "$build" -j "$(nproc)" --target crumbwarden reference_service demo_home

log="$build/reference-service.log"
"$build/tools/reference_service" --http-port 18080 --https-port 18443 --cert "$certs/server.pem" \
  --key "$certs/server.key" --verdicts "$root/tools/verdicts.txt" > "$log" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q '^READY' "$log" 2>/dev/null && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "crumbwarden: the reference service did not start (are ports 18080 and 18443 free?):" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done

if $demo; then
  home="$(mktemp -d)"
  "$build/tools/demo_home" "$home" > /dev/null
  echo "Sample profiles in $home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/crumbwarden"
else
  "$build/crumbwarden"
fi
