#!/usr/bin/env bash
# Takes the sources of the cookie name list, each pinned to a commit of its public repository, into
# resources/lists/cookie-sources/ with their licences, then makes the list anew from them. Review
# the list's difference (git diff resources/lists/cookie-names.tsv) before committing it.
#   scripts/update-cookie-sources.sh OPEN_COOKIE_DATABASE_COMMIT ADGUARD_FILTERS_COMMIT COOKIEBLOCK_COMMIT
set -euo pipefail
[ $# -eq 3 ] || { sed -n '2,5p' "$0" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/lists/cookie-sources"
ocd="$1" adguard="$2" cookieblock="$3"

# One file of a repository at a commit, written whole or not at all.
take() {
  local repo="$1" commit="$2" file="$3" to="$4"
  curl --fail --silent --show-error --location --max-time 120 --proto '=https' \
    "https://raw.githubusercontent.com/$repo/$commit/$file" -o "$out/$to.new"
  mv "$out/$to.new" "$out/$to"
}

take jkwakman/Open-Cookie-Database "$ocd" open-cookie-database.csv open-cookie-database.csv
take jkwakman/Open-Cookie-Database "$ocd" LICENSE LICENSE.open-cookie-database
take AdguardTeam/AdguardFilters "$adguard" SpywareFilter/sections/cookies_general.txt adguard-cookies_general.txt
take AdguardTeam/AdguardFilters "$adguard" SpywareFilter/sections/cookies_allowlist.txt adguard-cookies_allowlist.txt
take dibollinger/CookieBlock "$cookieblock" src/ext_data/known_cookies.json cookieblock-known_cookies.json
take dibollinger/CookieBlock "$cookieblock" LICENSE LICENSE.cookieblock

cat > "$out/SOURCES" <<SOURCES
The sources of cookie-names.tsv, which scripts/make-cookie-names.py makes from them. Each is kept
here as published, pinned to the commit it was taken from; scripts/update-cookie-sources.sh takes
newer ones, then the list is made anew and reviewed before it is committed.

open-cookie-database.csv
  Upstream:  Open Cookie Database, https://github.com/jkwakman/Open-Cookie-Database
  File:      open-cookie-database.csv
  Commit:    $ocd
  Licence:   Apache-2.0 (LICENSE.open-cookie-database)

adguard-cookies_general.txt, adguard-cookies_allowlist.txt
  Upstream:  AdGuard Tracking Protection filter, https://github.com/AdguardTeam/AdguardFilters
  Files:     SpywareFilter/sections/cookies_general.txt
               commit $adguard
             SpywareFilter/sections/cookies_allowlist.txt
               commit $adguard
  Licence:   GPL-3.0 (the GPL version 3 text is in the LICENSE file at the top of the source tree)

cookieblock-known_cookies.json
  Upstream:  CookieBlock, https://github.com/dibollinger/CookieBlock
  File:      src/ext_data/known_cookies.json
  Commit:    $cookieblock
  Licence:   MIT (LICENSE.cookieblock)
SOURCES

python3 "$root/scripts/make-cookie-names.py"
