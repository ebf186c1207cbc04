#!/usr/bin/env python3
"""Builds data/seed/hzPy.tsv, the pinyin readings of Chinese characters, from the
Unihan database of the Unicode Consortium (Unihan_Readings.txt, Unicode licence), as
Debian ships it in the package unicode-data:

    apt-get install unicode-data      (or: apt-get download unicode-data; dpkg-deb -x ...)
    tools/mkhzpy.py /usr/share/unicode/Unihan_Readings.txt.bz2 > data/seed/hzPy.tsv

One row per toneless reading of every character of the Chinese code page (GBK): the
common reading first (kMandarin), then the further readings of kHanyuPinlu, kXHC1983
and kHanyuPinyin in their order. Tone marks are dropped and u-umlaut is written v.
"""
import bz2
import sys
import unicodedata

FIELDS = ("kMandarin", "kHanyuPinlu", "kXHC1983", "kHanyuPinyin")


def toneless(reading):
    reading = reading.replace("ü", "v").replace("Ü", "V")
    plain = "".join(c for c in unicodedata.normalize("NFD", reading) if not unicodedata.combining(c))
    return plain.lower()


def readings(field, value):
    out = []
    for item in value.split():
        if field == "kHanyuPinlu":
            item = item.split("(")[0]
        elif ":" in item:
            item = item.split(":", 1)[1]
        out.extend(item.split(","))
    return out


def main(path):
    opener = bz2.open if path.endswith(".bz2") else open
    found = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in FIELDS:
                continue
            found.setdefault(chr(int(code[2:], 16)), {})[field] = value
    print("hz\tpy1")
    for hz in sorted(found, key=ord):
        try:
            hz.encode("gbk")
        except UnicodeEncodeError:
            continue
        seen = []
        for field in FIELDS:
            for r in readings(field, found[hz].get(field, "")):
                r = toneless(r)
                if r and r.isascii() and r.isalpha() and r not in seen:
                    seen.append(r)
        for r in seen:
            print(f"{hz}\t{r}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/Unihan_Readings.txt.bz2")
