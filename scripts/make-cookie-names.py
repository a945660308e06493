#!/usr/bin/env python3
"""Makes resources/lists/cookie-names.tsv, the cookie names the program judges tracking on any site,
from the pinned sources in resources/lists/cookie-sources/ (their versions are in SOURCES there).

    scripts/make-cookie-names.py            write the list, then commit it with the sources
    scripts/make-cookie-names.py --evaluate measure the rule on a held-out part of the database

A name is on the list when a source that judges cookies one by one says a website's own copy of it
serves analytics or advertising:
  A  Open Cookie Database rows of category Analytics or Marketing whose Domain column is empty: the
     vendor's script sets the cookie on the website itself;
  B  rows of those categories that name a Domain, where AdGuard's generic rules name the same
     cookie: both agree it is a tracker wherever it is set, except on the vendor's own site
     (facebook.com's own "datr" is not "_fbp" on a shop);
  C  AdGuard Tracking Protection filter's generic $cookie rules that name no site;
  D  our addendum (ADDENDUM below), each entry with the vendor's own documentation.
Entries are then kept out by the rules of KEPT_OUT, each with its reason, because a user's sign-in
beats recall. Site exceptions (CookieBlock's necessary and functional cookies of named sites,
AdGuard's allowlist and its rules' "domain=~site") keep a name on the sites they name.
"""
import csv
import hashlib
import json
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "resources" / "lists" / "cookie-sources"
OUTPUT = ROOT / "resources" / "lists" / "cookie-names.tsv"

OCD = "Open Cookie Database"
ADGUARD = "AdGuard Tracking Protection filter"
COOKIEBLOCK = "CookieBlock"
VENDOR_DOCS = "the vendor's documentation"

# D: first-party analytics and advertising cookies the sources above miss or tie to the vendor's own
# domain, each as the vendor documents it.
ADDENDUM = [
    # https://learn.microsoft.com/en-us/clarity/setup-and-installation/cookie-list
    ("exact", "_clck", "analytics", "Microsoft Clarity", ["clarity.ms"]),
    ("exact", "_clsk", "analytics", "Microsoft Clarity", ["clarity.ms"]),
    # https://knowledge.hubspot.com/privacy-and-consent/what-cookies-does-hubspot-set-in-a-visitor-s-browser
    ("exact", "__hstc", "analytics", "HubSpot", ["hubspot.com"]),
    ("exact", "__hssc", "analytics", "HubSpot", ["hubspot.com"]),
    # https://developers.facebook.com/docs/marketing-api/conversions-api/parameters/fbp-and-fbc/
    ("exact", "_fbc", "advertising", "Meta", ["facebook.com"]),
    # https://help.heap.io/data-management/data-privacy-and-security/heap-cookies/ : _hp2_id.APP_ID
    ("prefix", "_hp2_id.", "analytics", "Heap", []),
    ("prefix", "_hp2_ses_props.", "analytics", "Heap", []),
]

CONSENT_WORDS = re.compile(r"consent|opt.?out|opt.?in|privacy|donottrack|nosample|disabled|ignore", re.I)
SIGN_IN_WORDS = re.compile(r"auth|token|login|logged|csrf|xsrf|passw|secret|sess", re.I)
# Google's sign-in cookies are SID, HSID, APISID, __Secure-3PSID, SIDCC; a lower-case "sid" is one
# only as a word of its own ("wt_sid", not "_uetsid").
SID_WORD = re.compile(r"SID(?![a-z])|(?:^|[_.-])sid(?:$|[_.-])")
# Hotjar's own namespace: its "_hjSession*" cookies name a recording session, and no site's sign-in
# carries the "_hj" mark.
SIGN_IN_WORD_NAMESPACES = ("_hj",)
# A database row's own description of a cookie that a site needs to work or that holds its session.
REQUIRED_DESCRIPTION = re.compile(
    r"strictly necessary|\bnecessary for\b|\brequired\b|\bessential\b|\bmandatory\b|session data|session information|"
    r"\blog(?:ged)? ?in\b|\bsign(?:ed)? ?in\b|authenticat|shopping cart|\bconsent\b", re.I)
# Names with reported breakage when removed, by vendor: Dynatrace's dtCookie ties a visit to the
# server (sites fail to sign in without it); Azure Front Door's X-FD-* route requests; Salesforce
# Commerce Cloud's dwac_/dwanonymous_/cqcid hold the basket; Tealium's utag_main carries state that
# sites' own code reads; Intercom's intercom-* hold the support chat's session.
BREAKAGE_PREFIXES = ("dtCookie", "X-FD-", "dwac_", "dwanonymous_", "cqcid", "utag_main", "intercom-")
SECURE_PREFIXES = ("__Host-", "__Secure-")


def fixed_text(kind, name):
    return name.replace("*", "") if kind == "affix" else name


def kept_out(kind, name, description=""):
    """The reason an entry stays off the list, or None."""
    text = fixed_text(kind, name)
    if kind == "exact" and len(text) < 4 and not (text.startswith("_") and len(text) == 3):
        return "too short: a name this short is used by unrelated sites for their own ends"
    if kind != "exact" and len(text) < 5 and not (text.startswith("_") and len(text) == 4):
        return "too short a prefix: it would match unrelated cookies"
    if text.startswith(SECURE_PREFIXES):
        return "a __Host-/__Secure- cookie: browsers give these prefixes to security cookies"
    if CONSENT_WORDS.search(text):
        return "speaks of consent or privacy: removing it forgets the user's choice"
    if not text.startswith(SIGN_IN_WORD_NAMESPACES) and (SIGN_IN_WORDS.search(text) or SID_WORD.search(text)):
        return "looks like a sign-in or security cookie"
    if text.startswith(BREAKAGE_PREFIXES):
        return "removing it is known to break sites"
    if description and REQUIRED_DESCRIPTION.search(description):
        return "its own description says the site needs it or that it holds a session or consent"
    return None


def category_of(ocd_category):
    return {"Analytics": "analytics", "Marketing": "advertising"}.get(ocd_category, "tracking")


def domains_of(column):
    """The hosts a Domain column names: "x.com (3rd party) or .y.com" gives x.com and y.com."""
    hosts = []
    for part in re.split(r"\s+or\s+|,", column):
        host = re.sub(r"\(.*?\)", "", part).strip().strip(".").lower()
        if host and re.fullmatch(r"[a-z0-9.*\[\]-]+", host) and "." in host:
            hosts.append(host)
    return hosts


def read_ocd(rows_wanted=lambda row: True):
    with open(SOURCES / "open-cookie-database.csv", encoding="utf-8", newline="") as f:
        return [row for row in csv.DictReader(f) if rows_wanted(row)]


def ocd_entry(row):
    name = row["Cookie / Data Key name"].strip()
    return ("prefix" if row["Wildcard match"].strip() == "1" else "exact"), name


def pattern_of(regex):
    """An AdGuard /regex/ as the list's kinds: anchored literal prefixes, or a prefix and a suffix
    around one ".*". An unanchored literal is taken as a prefix (narrower than the rule). None for
    any other regex."""
    body = regex.strip("/")
    body = body[1:] if body.startswith("^") else body
    body = re.sub(r"\\d\+$", "", body)
    variants = [body]
    optional = re.search(r"(.)\?", body)
    if optional:
        variants = [body[:optional.start()] + body[optional.end():],
                    body[:optional.start()] + optional.group(1) + body[optional.end():]]
    patterns = []
    for variant in variants:
        parts = variant.split(".*")
        if len(parts) > 2 or any(re.search(r"[\\^$.*+?()\[\]{}|]", p) for p in parts):
            return None
        patterns.append(("prefix", parts[0]) if len(parts) == 1 else ("affix", parts[0] + "*" + parts[1]))
    return patterns


def read_adguard_rules(path):
    """The $cookie rules of an AdGuard section: (allow, names as (kind, name), sites the rule names,
    sites it excludes with domain=~, the comment heading its block)."""
    rules = []
    heading = ""
    previous_comment = False
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("!"):
            text = line.lstrip("!").strip()
            if not previous_comment:
                heading = text
            previous_comment = True
            continue
        previous_comment = False
        if "$cookie" not in line:
            continue
        allow = line.startswith("@@")
        target, _, options = line.removeprefix("@@").partition("$")
        sites = [target.removeprefix("||").rstrip("^")] if target else []
        name = None
        excluded = []
        for option in re.split(r",(?=[a-z]+[=,]|[a-z]+$)", options):
            key, _, value = option.partition("=")
            if key == "cookie":
                name = value or None
            elif key == "domain":
                for site in value.split("|"):
                    (excluded.append(site[1:]) if site.startswith("~") else sites.append(site))
        if name is None:
            names = [("any", "*")]
        elif name.startswith("/"):
            names = pattern_of(name)
            if names is None:
                print(f"make-cookie-names: skipped a pattern the list cannot hold: {name}", file=sys.stderr)
                continue
        else:
            names = [("exact", name)]
        rules.append((allow, names, sites, excluded, heading))
    return rules


def vendor_of_heading(heading):
    """An AdGuard block's heading when it names a vendor ("Hotjar", "Adobe analytics")."""
    if not heading or "://" in heading or len(heading) > 40 or heading.endswith(".") or heading == "---":
        return ""
    return re.sub(r"\s+-\s+https?://.*$", "", heading)


def build(ocd_rows):
    """The list's entries and exceptions, and the entries kept out with their reasons."""
    entries = {}  # (kind, name) -> dict
    dropped = []

    adguard = read_adguard_rules(SOURCES / "adguard-cookies_general.txt")
    adguard_generic = {}
    exceptions = []
    for allow, names, sites, excluded, heading in adguard:
        if allow or sites:
            continue  # a rule for named sites only
        for kind, name in names:
            adguard_generic.setdefault((kind, name), vendor_of_heading(heading))
            for site in excluded:
                exceptions.append((kind, name, site, "breaks the site", ADGUARD))

    by_name = defaultdict(list)
    for row in ocd_rows:
        by_name[ocd_entry(row)].append(row)

    # Cookies the database itself describes as needed, or named like a sign-in: a prefix that would
    # also match one of them ("_gig_" and SAP's login token "_gig_lt") stays off the list.
    protected = [ocd_entry(r)[1] for r in ocd_rows
                 if REQUIRED_DESCRIPTION.search(r["Description"]) or kept_out("exact", ocd_entry(r)[1]) is not None]

    def add(kind, name, category, vendor, source, own_sites, description=""):
        reason = kept_out(kind, name, description)
        if not reason and kind != "exact":
            covered = next((p for p in protected if matches(kind, name, p) and p != fixed_text(kind, name)), None)
            if covered:
                reason = f"would also match {covered}, which the database describes as needed or a sign-in"
        if reason:
            dropped.append((kind, name, source, reason))
            return
        entry = entries.setdefault((kind, name), {"category": category, "vendor": vendor, "source": source,
                                                  "sites": set()})
        entry["sites"].update(own_sites)

    for (kind, name), rows in by_name.items():
        tracking = [r for r in rows if r["Category"] in ("Analytics", "Marketing")]
        if not tracking:
            continue
        first = tracking[0]
        description = " ".join(r["Description"] for r in tracking)
        own_sites = sorted({h for r in tracking for h in domains_of(r["Domain"])})
        if all(r["Domain"].strip() == "" for r in tracking):  # A
            add(kind, name, category_of(first["Category"]), first["Platform"], OCD, [], description)
        elif (kind, name) in adguard_generic:  # B
            add(kind, name, category_of(first["Category"]), first["Platform"], OCD, own_sites, description)

    for (kind, name), heading_vendor in adguard_generic.items():  # C
        ocd_rows_of = by_name.get((kind, name), [])
        ocd_tracking = [r for r in ocd_rows_of if r["Category"] in ("Analytics", "Marketing")]
        vendor = ocd_rows_of[0]["Platform"] if ocd_rows_of else heading_vendor
        category = category_of(ocd_tracking[0]["Category"]) if ocd_tracking else "tracking"
        # Any row of the database that ties the cookie to a domain names the vendor's own site, where
        # the cookie may serve its sign-in (Salesforce's BrowserId_sec on salesforce.com).
        own_sites = sorted({h for r in ocd_rows_of for h in domains_of(r["Domain"])})
        # The database's own words about the cookie hold for the filter's entry of it too.
        description = " ".join(r["Description"] for r in ocd_rows_of)
        add(kind, name, category, vendor, ADGUARD, own_sites, description)

    for kind, name, category, vendor, own_sites in ADDENDUM:  # D
        add(kind, name, category, vendor, VENDOR_DOCS, own_sites)

    for allow, names, sites, excluded, heading in read_adguard_rules(SOURCES / "adguard-cookies_allowlist.txt"):
        if allow:
            for kind, name in names:
                for site in sites:
                    exceptions.append((kind, name, site, "breaks the site", ADGUARD))

    known = json.loads((SOURCES / "cookieblock-known_cookies.json").read_text(encoding="utf-8"))
    labels = {0: "necessary", 1: "functional"}
    for name, label in known["name_match"].items():
        if label in labels:
            exceptions.append(("exact", name, "", labels[label], COOKIEBLOCK))
    for site, names in known["domain_match"].items():
        for name, label in names.items():
            if label in labels:
                exceptions.append(("exact", name, site, labels[label], COOKIEBLOCK))
    for pattern, names in known["domain_regex"].items():
        match = re.fullmatch(r"\^([a-z0-9-]+)\\\.\.\*", pattern)
        if not match:
            print(f"make-cookie-names: skipped a site pattern the list cannot hold: {pattern}", file=sys.stderr)
            continue
        for name, label in names.items():
            if label in labels:
                exceptions.append(("exact", name, match.group(1) + ".*", labels[label], COOKIEBLOCK))
    return entries, sorted(set(exceptions)), dropped


def write(entries, exceptions, dropped):
    lines = [
        "# Cookie names judged tracking on any site, made by scripts/make-cookie-names.py from the",
        "# sources in cookie-sources/ (see SOURCES there); do not edit by hand.",
        "# rule\tmatch\tname\tsites\tcategory\tvendor\tsource",
        "#   track:  the name is first-party analytics or advertising; sites: the vendor's own sites,",
        "#           where it is not judged",
        "#   except: the name stays on the sites given (every site when none is)",
        "#   match:  exact; prefix; affix (the text before and after its one *); any (every name)",
    ]
    for (kind, name), e in sorted(entries.items(), key=lambda item: (item[0][1], item[0][0])):
        lines.append("\t".join(["track", kind, name, ",".join(sorted(e["sites"])), e["category"], e["vendor"],
                                e["source"]]))
    for kind, name, site, label, source in exceptions:
        lines.append("\t".join(["except", kind, name, site, label, "", source]))
    OUTPUT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"make-cookie-names: {len(entries)} names, {len(exceptions)} exceptions, {len(dropped)} kept out;"
          f" wrote {OUTPUT}")


def matches(kind, pattern, name):
    if kind == "exact":
        return name == pattern
    if kind == "prefix":
        return name.startswith(pattern)
    before, _, after = pattern.partition("*")
    return len(name) >= len(before) + len(after) and name.startswith(before) and name.endswith(after)


def evaluate():
    """Builds the list from the vendors of one half of the database (split by a hash of the vendor's
    name, so that no vendor's cookies are in both halves) and judges the other half's rows by it.
    A row of category Analytics or Marketing counts as tracking, any other as one to keep."""
    def held_out(row):
        return int(hashlib.sha256(row["Platform"].strip().lower().encode()).hexdigest(), 16) % 2 == 1

    built, _, _ = build(read_ocd(lambda row: not held_out(row)))
    tested = read_ocd(held_out)
    counts = defaultdict(int)
    collisions = []
    for row in tested:
        kind, name = ocd_entry(row)
        if kind != "exact":
            continue
        flagged = next((k for k in built if matches(k[0], k[1], name)), None)
        tracking = row["Category"] in ("Analytics", "Marketing")
        counts[(tracking, flagged is not None)] += 1
        if flagged and not tracking:
            collisions.append((name, row["Platform"], row["Category"], flagged))
    tp, fp, fn = counts[(True, True)], counts[(False, True)], counts[(True, False)]
    print(f"held-out rows: {sum(counts.values())} (exact names); flagged {tp + fp}")
    print(f"precision {tp / max(1, tp + fp):.3f}  recall {tp / max(1, tp + fn):.3f}")
    for name, vendor, category, entry in collisions:
        print(f"  kept-category row flagged: {name} ({vendor}, {category}) by {entry[0]} {entry[1]}")

    entries, _, _ = build(read_ocd())
    print("database rows of category Functional, Necessary or Security that the whole list names:")
    for row in read_ocd(lambda r: r["Category"] not in ("Analytics", "Marketing")):
        kind, name = ocd_entry(row)
        flagged = next((k for k in entries if matches(k[0], k[1], name)), None)
        if flagged and kind == "exact":
            print(f"  {name} ({row['Platform']}, {row['Category']}, {row['Domain'] or 'first-party'})"
                  f" by {flagged[0]} {flagged[1]}: {row['Description'][:100]}")


if __name__ == "__main__":
    if sys.argv[1:] == ["--evaluate"]:
        evaluate()
    else:
        write(*build(read_ocd()))
