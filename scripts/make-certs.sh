#!/bin/sh
# Makes throw-away TLS material for the reference service in OUTDIR:
#   ca.pem, ca.key                          the test CA that test and run builds trust
#   server.pem, server.key                  127.0.0.1 and localhost, issued by the test CA
#   untrusted-ca.pem, untrusted-ca.key      a second CA that nobody trusts
#   untrusted-server.pem, untrusted-server.key   127.0.0.1 and localhost, issued by the untrusted CA
#   wronghost.pem, wronghost.key            issued by the test CA for another host only
# Existing complete output is kept, so running it again changes nothing. Prints nothing unless it fails.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
out=$1
mkdir -p "$out"

all_present=yes
for f in ca.pem ca.key server.pem server.key untrusted-ca.pem untrusted-ca.key \
         untrusted-server.pem untrusted-server.key wronghost.pem wronghost.key; do
    [ -s "$out/$f" ] || all_present=no
done
[ "$all_present" = yes ] && exit 0

work=$(mktemp -d "${TMPDIR:-/tmp}/cw-certs-XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/openssl.log
days=3650

fail() {
    echo "make-certs: $1" >&2
    cat "$log" >&2
    exit 1
}

# make_ca NAME SUBJECT: a self-signed CA certificate NAME.pem with key NAME.key.
make_ca() {
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days $days \
        -subj "$2" -keyout "$work/$1.key" -out "$work/$1.pem" \
        -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" >>"$log" 2>&1 || fail "cannot make CA $1"
}

# make_leaf NAME CA SAN: a server certificate NAME.pem with key NAME.key, issued by CA, for SAN.
make_leaf() {
    openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -subj "/CN=Crumbwarden test server" -keyout "$work/$1.key" -out "$work/$1.csr" >>"$log" 2>&1 ||
        fail "cannot make the request for $1"
    printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
        "$3" >"$work/$1.ext"
    openssl x509 -req -in "$work/$1.csr" -CA "$work/$2.pem" -CAkey "$work/$2.key" -CAcreateserial \
        -days $days -extfile "$work/$1.ext" -out "$work/$1.pem" >>"$log" 2>&1 || fail "cannot issue $1"
}

make_ca ca "/CN=Crumbwarden Test CA"
make_ca untrusted-ca "/CN=Crumbwarden Untrusted Test CA"
make_leaf server ca "IP:127.0.0.1,DNS:localhost"
make_leaf untrusted-server untrusted-ca "IP:127.0.0.1,DNS:localhost"
make_leaf wronghost ca "DNS:wrong-host.invalid"

for f in ca untrusted-ca server untrusted-server wronghost; do
    chmod 600 "$work/$f.key"
    mv -f "$work/$f.key" "$out/$f.key"
    mv -f "$work/$f.pem" "$out/$f.pem"
done
