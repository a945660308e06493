#!/bin/sh
# Starts the reference service on the ports the default build settings point at
# (http://127.0.0.1:18080, https://127.0.0.1:18443), with the shipped verdict list and a
# certificate from the test CA in CERTDIR (made when missing). Build the program with
# -DCRUMBWARDEN_EXTRA_CA_FILE=CERTDIR/ca.pem so it trusts that CA. Runs until interrupted.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILDDIR CERTDIR [reference_service options...]" >&2
    exit 2
fi
build=$1
certs=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

"$here/make-certs.sh" "$certs"
exec "$build/tools/reference_service" --http-port 18080 --https-port 18443 \
    --cert "$certs/server.pem" --key "$certs/server.key" --verdicts "$here/../tools/verdicts.txt" "$@"
