#!/usr/bin/env bash
# Takes the tracker lists the program ships from Debian's packages into resources/lists/, with the
# packages' versions and licences. The packages are downloaded and unpacked, never installed:
# installing them would add the extensions to the machine's browsers.
#   scripts/update-lists.sh      run again when Debian updates either package, then commit the result
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/lists"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ublock=webext-ublock-origin-firefox
badger=webext-privacy-badger

(cd "$work" && apt-get download "$ublock" "$badger" > /dev/null)
for deb in "$work"/*.deb; do
  dpkg-deb -x "$deb" "$work/tree"
done

version() { dpkg-deb -f "$work/$1"_*.deb Version; }
# A package's file, wherever the package keeps it under /usr/share.
find_one() {
  local found
  found="$(find "$work/tree" -path "*$1" \( -type f -o -type l \) | head -n 1)"
  [ -n "$found" ] || { echo "update-lists: $1 is not in the downloaded packages" >&2; exit 1; }
  readlink -f "$found"
}

mkdir -p "$out"
cp "$(find_one /assets/thirdparties/easylist/easyprivacy.txt)" "$out/easyprivacy.txt"
cp "$(find_one /assets/thirdparties/easylist/easylist.txt)" "$out/easylist.txt"
cp "$(find_one /data/seed.json)" "$out/seed.json"
cp "$work/tree/usr/share/doc/$ublock/copyright" "$out/copyright.$ublock"
cp "$work/tree/usr/share/doc/$badger/copyright" "$out/copyright.$badger"

cat > "$out/SOURCES" <<SOURCES
The tracker lists the program ships, as scripts/update-lists.sh took them from Debian's packages.

easyprivacy.txt, easylist.txt
  Debian package: $ublock $(version "$ublock")
  Files:          assets/thirdparties/easylist/easyprivacy.txt, easylist.txt
  Upstream:       EasyList authors, https://easylist.to/ (https://github.com/easylist/easylist)
  Licence:        GPL-3.0-or-later or CC-BY-SA-3.0-or-later, at your option
                  (the package's copyright file: copyright.$ublock)

seed.json
  Debian package: $badger $(version "$badger")
  File:           data/seed.json
  Upstream:       Privacy Badger, Electronic Frontier Foundation, https://privacybadger.org/
                  (https://github.com/EFForg/privacybadger)
  Licence:        GPL-3.0-or-later (the package's copyright file: copyright.$badger)

cookie-names.tsv
  Made by scripts/make-cookie-names.py from the Open Cookie Database (Apache-2.0), the AdGuard
  Tracking Protection filter's cookie rules (GPL-3.0) and CookieBlock's known cookies (MIT);
  cookie-sources/SOURCES names their versions and cookie-sources/ holds them and their licences.

The GPL version 3 text is in the LICENSE file at the top of the source tree.
SOURCES
echo "update-lists: wrote $out"
