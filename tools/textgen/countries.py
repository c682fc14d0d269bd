#!/usr/bin/env python3
"""Fills the country lines (ids 200 to 439) of the language data files from Debian's
iso-codes package (apt-get install iso-codes), so that no country name is typed by hand.

    python3 tools/textgen/countries.py            # every data/<iso>.txt that exists
    python3 tools/textgen/countries.py fr de      # only these languages
    python3 tools/textgen/countries.py --check    # report files that differ, change nothing
    python3 tools/textgen/countries.py --data DIR  # another folder of data files

Run by a developer, not by the build: the data files are source texts that translators
edit, so the names are committed with them. Each line "<id> COUNTRY<CC> "<text>"" keeps its
id and identifier; only the text is replaced. COUNTRYNONE (199) is a translated text and is
left alone.

Where a name comes from, per two-letter code CC of the line:
- iso_3166-1.json, entry CC: its common_name when it has one, else its name; a language
  whose catalogue lacks that name takes the first of name and official_name that it has;
- TP (East Timor) is today's TL entry ("Timor-Leste");
- FX and AN, withdrawn codes, come from iso_3166-3.json (domain iso_3166-3).
The English name is then looked up in /usr/share/locale/<lang>/LC_MESSAGES/<domain>.mo;
a name that the catalogue lacks altogether stays English and is reported.
"""
import gettext
import json
import os
import re
import sys

ISO_DIR = "/usr/share/iso-codes/json"
LOCALE_DIR = "/usr/share/locale"
DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                        "..", "..", "everything", "project_language", "data")
LANGUAGES = ["en", "fr", "de", "it", "es", "ja", "ko", "pl"]

LINE = re.compile(r'^(\s*)(\d+)(\s+)(COUNTRY([A-Z]{2}))(\s+)"(.*)"\s*$')
RENAMED = {"TP": "TL"}
WITHDRAWN = {"FX", "AN"}


def load_tables():
    with open(os.path.join(ISO_DIR, "iso_3166-1.json"), encoding="utf-8") as f:
        current = {e["alpha_2"]: e for e in json.load(f)["3166-1"]}
    with open(os.path.join(ISO_DIR, "iso_3166-3.json"), encoding="utf-8") as f:
        former = {e["alpha_4"][:2]: e for e in json.load(f)["3166-3"]}
    return current, former


def english_names(code, current, former):
    """The English names of a country, preferred first, and the gettext domain."""
    if code in WITHDRAWN:
        return [former[code]["name"]], "iso_3166-3"
    entry = current[RENAMED.get(code, code)]
    names = [entry[k] for k in ("common_name", "name", "official_name") if k in entry]
    return names, "iso_3166-1"


def translator(lang, domain):
    if lang == "en":
        return gettext.NullTranslations()
    return gettext.translation(domain, LOCALE_DIR, languages=[lang])


def escape(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ord(ch) < 32:
            out.append("\\x%02X" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def fill(data_dir, lang, check, current, former):
    path = os.path.join(data_dir, lang + ".txt")
    if not os.path.exists(path):
        return True
    tables = {d: translator(lang, d) for d in ("iso_3166-1", "iso_3166-3")}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    changed = 0
    for i, line in enumerate(lines):
        m = LINE.match(line)
        if not m:
            continue
        names, domain = english_names(m.group(5), current, former)
        name = names[0]
        if lang != "en":
            # The catalogue itself tells a translation that equals the English name ("Canada"
            # in French) from a missing one.
            catalog = getattr(tables[domain], "_catalog", {})
            found = [catalog[n] for n in names if catalog.get(n)]
            if found:
                name = found[0]
            else:
                print("%s: no translation for %s (%s), English kept" % (lang, m.group(5), name))
        new = '%s%s%s%s%s"%s"' % (m.group(1), m.group(2), m.group(3), m.group(4),
                                  m.group(6), escape(name))
        if new != line:
            lines[i] = new
            changed += 1
    if check:
        if changed:
            print("%s: %d country lines differ from iso-codes" % (lang, changed))
        return changed == 0
    if changed:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))
        print("%s: %d country lines written" % (lang, changed))
    return True


def main(argv):
    check = "--check" in argv
    data_dir = DATA_DIR
    if "--data" in argv:
        at = argv.index("--data")
        data_dir = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    langs = [a for a in argv if not a.startswith("--")] or LANGUAGES
    current, former = load_tables()
    ok = all([fill(data_dir, lang, check, current, former) for lang in langs])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
