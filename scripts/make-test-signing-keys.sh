#!/bin/sh
# Makes the keys and certificates that the installer signature tests sign with, into the folder
# given: a test CA with update signers under it, and a second CA that nobody trusts.
#   ca.crt                  the test CA (the tests trust it as the extra CA file)
#   publisher.{crt,key}     "CN=Crumbwarden Update Signing", code signing, under ca
#   other.{crt,key}         "CN=Someone Else", code signing, under ca
#   other-org.{crt,key}     "O=Elsewhere, CN=Crumbwarden Update Signing", code signing, under ca
#   web-server.{crt,key}    "CN=Crumbwarden Update Signing", web server use only, under ca
#   rogue.{crt,key}         "CN=Crumbwarden Update Signing", code signing, under the untrusted CA
set -eu
cd "$1"

new_ca() {
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
        -keyout "$1.key" -out "$1.crt" -subj "$2" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}

new_signer() {
    name=$1 subject=$2 ca=$3 usage=$4
    openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -keyout "$name.key" -out "$name.csr" -subj "$subject" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' "$usage" >"$name.ext"
    openssl x509 -req -in "$name.csr" -CA "$ca.crt" -CAkey "$ca.key" -CAcreateserial -days 2 \
        -extfile "$name.ext" -out "$name.crt" 2>/dev/null
}

new_ca ca "/CN=Crumbwarden Test CA"
new_ca rogue-ca "/CN=Crumbwarden Test CA"
new_signer publisher "/CN=Crumbwarden Update Signing" ca codeSigning
new_signer other "/CN=Someone Else" ca codeSigning
new_signer other-org "/O=Elsewhere/CN=Crumbwarden Update Signing" ca codeSigning
new_signer web-server "/CN=Crumbwarden Update Signing" ca serverAuth
new_signer rogue "/CN=Crumbwarden Update Signing" rogue-ca codeSigning
