#!/usr/bin/env python3
"""Writes the callbooks that come with Dashwell: Data/russia, Data/Europe, Data/All,
Data/rdxc, Data/rdacru, Data/rdacall, Data/raem, Data/rfcup, Data/euasc, Data/cwt and
the example User.txt.

    python3 tools/make_callbooks.py            # from the top of the repository

Python 3 standard library only. Every draw comes from generators with fixed seeds, so a
second run writes the very same files. The stations are invented but built like real
ones: Russian calls carry the call area and the regional letter of their region, foreign
calls the prefixes of their country, and every exchange (region code, RDA district,
coordinates, locators, state or country) follows from one table of regions and countries
with their positions, so that a station says the same thing in every contest.

Every record is written in upper case with letters, digits and "/" only; callsigns have at
most 12 characters, exchange items at most 8. Some lines carry a remark after a blank,
which the trainer ignores.
"""

import math
import os
import random
import sys


from callbook_places import (  # the tables beside this script
    REGIONS, RUSSIAN_PREFIXES, CONTEST_PREFIXES, EU, AS, NA, SA, AF, OC, COUNTRIES, USA_AREAS,
    NAMES_NA, NAMES_EU, NAMES_RU, NAMES_JA, NAMES_OTHER, REMARKS, LETTERS,
)


def weighted(rng, items):
    """Draws one item of (value, weight) pairs."""
    total = sum(w for _, w in items)
    x = rng.random() * total
    for value, w in items:
        x -= w
        if x < 0:
            return value
    return items[-1][0]


def spread(rng, centre, width, low, high):
    """A point around centre: a triangular draw of the given half-width, kept in range."""
    value = centre + (rng.random() - rng.random()) * width
    return min(max(value, low), high)


def suffix_letters(rng, first, length):
    return first + "".join(rng.choice(LETTERS) for _ in range(length - 1))


class Station:
    """One invented station: its callsign and everything its exchanges are drawn from."""

    def __init__(self, call, lat, lon, remark, **extra):
        self.call = call
        self.lat = lat
        self.lon = lon
        self.remark = remark
        self.__dict__.update(extra)


def portable(rng, call):
    x = rng.random()
    if x < 0.015:
        return call + "/P"
    if x < 0.022:
        return call + "/M"
    return call


def russian_call(rng, region):
    digits = region[1]
    digit = digits[0] if len(digits) == 1 or rng.random() < 0.6 else rng.choice(digits[1:])
    letter = rng.choice(region[2])
    shape = rng.random()
    if shape < 0.03:  # short contest call: R9A, RT4W, RM5A ...
        return rng.choice(CONTEST_PREFIXES) + str(digit) + letter
    prefix = weighted(rng, RUSSIAN_PREFIXES)
    length = 2 if shape < 0.33 else 3
    return portable(rng, prefix + str(digit) + suffix_letters(rng, letter, length))


def russian_pool(count, seed):
    """count distinct Russian stations over the regions by their weights."""
    rng = random.Random(seed)
    weights = [(r, r[8]) for r in REGIONS]
    seen, pool = set(), []
    while len(pool) < count:
        region = weighted(rng, weights)
        call = russian_call(rng, region)
        base = call.split("/")[0]
        if base in seen:
            continue
        seen.add(base)
        lat = spread(rng, region[3], region[5], 41.2, 77.0)
        lon = spread(rng, region[4], region[6], 19.7, 179.5)
        district = region[0] + "%02d" % rng.randrange(1, region[7] + 1)
        remark = region[9] if rng.random() < 0.5 else rng.choice(REMARKS)
        name = rng.choice(NAMES_RU)
        pool.append(Station(call, lat, lon, remark, region=region[0], district=district,
                            continent=EU if region[4] < 60.0 else AS, cwt_prefix="UA", name=name))
    return pool


def prefix(rng, prefixes):
    """A country's prefix as on the air: by the weights where the country gives them (its
    everyday prefixes far ahead of those kept for special events, contests and clubs), else
    each one alike."""
    if len(prefixes[0]) == 3:
        letters, digits, _ = weighted(rng, [(p, p[2]) for p in prefixes])
        return letters, digits
    return rng.choice(prefixes)


def foreign_suffix(rng):
    x = rng.random()
    if x < 0.05:
        return 1
    if x < 0.42:
        return 2
    return 3


def usa_call(rng, digit):
    shape = rng.random()
    if shape < 0.30:
        return rng.choice("KWN") + digit + suffix_letters(rng, rng.choice(LETTERS), 3)
    if shape < 0.45:
        return rng.choice("KWN") + digit + suffix_letters(rng, rng.choice(LETTERS), 2)
    two = rng.choice(["A" + rng.choice("ABCDEFGHIJKL")] + [rng.choice("KNW") + rng.choice(LETTERS)] * 3)
    if shape < 0.75:
        return two + digit + suffix_letters(rng, rng.choice(LETTERS), 3)
    if shape < 0.95:
        return two + digit + suffix_letters(rng, rng.choice(LETTERS), 2)
    return two + digit + rng.choice(LETTERS)


def foreign_pool(count, seed, continents, names_by_continent=None):
    """count distinct foreign stations of the given continents, by the countries' weights."""
    rng = random.Random(seed)
    entries = [(("C", c), c[6]) for c in COUNTRIES if c[0] in continents]
    if NA in continents:
        entries += [(("US", d), a[5] * 4) for d, a in USA_AREAS.items()]
    seen, pool = set(), []
    while len(pool) < count:
        kind, entry = weighted(rng, entries)
        if kind == "US":
            lat0, lon0, dlat, dlon, states, _ = USA_AREAS[entry]
            call = portable(rng, usa_call(rng, entry))
            continent, cwt_prefix, remark_place = NA, rng.choice(states), "USA"
        else:
            continent, prefixes, lat0, lon0, dlat, dlon, _, cwt_prefix, remark_place = entry
            letters, digits = prefix(rng, prefixes)
            digit = rng.choice(digits) if digits else ""
            call = portable(rng, letters + digit + suffix_letters(rng, rng.choice(LETTERS), foreign_suffix(rng)))
        base = call.split("/")[0]
        if base in seen:
            continue
        seen.add(base)
        lat = spread(rng, lat0, dlat, -89.0, 89.0)
        lon = spread(rng, lon0, dlon, -179.5, 179.5)
        remark = remark_place if rng.random() < 0.6 else rng.choice(REMARKS)
        name = rng.choice({NA: NAMES_NA, EU: NAMES_EU}.get(continent, NAMES_OTHER))
        if call.startswith(("J", "7K", "7L", "7M", "7N")):
            name = rng.choice(NAMES_JA)
        pool.append(Station(call, lat, lon, remark, continent=continent, cwt_prefix=cwt_prefix, name=name))
    return pool


def coordinates(lat, lon):
    """Whole degrees with hemisphere letters: 55N37E, 43N131E, 34S58W."""
    ns = "N" if lat >= 0 else "S"
    ew = "E" if lon >= 0 else "W"
    return "%d%s%d%s" % (int(abs(lat)), ns, int(abs(lon)), ew)


def locator(lat, lon, length):
    """The Maidenhead locator of a point, 4 or 6 characters, in capitals."""
    x = lon + 180.0
    y = lat + 90.0
    text = LETTERS[int(x // 20)] + LETTERS[int(y // 10)]
    text += str(int((x % 20) // 2)) + str(int(y % 10))
    if length == 6:
        text += LETTERS[int((x % 2) * 12)] + LETTERS[int((y % 1) * 24)]
    return text


def sample(rng, pool, count):
    return rng.sample(pool, count)


def line(rng, record, station):
    """One callbook line: the record, for some stations a remark after a blank."""
    if rng.random() < 0.04:
        gap = rng.choice([" ", " ", "\t", "  "])
        return record + gap + station.remark
    return record


def write(path, lines):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for text in lines:
            f.write(text + "\n")


def check_regions():
    """Every call area and letter names one region."""
    owner = {}
    for region in REGIONS:
        for digit in region[1]:
            for letter in region[2]:
                key = "%d%s" % (digit, letter)
                if key in owner:
                    sys.exit("call area and letter %s belong to %s and %s" % (key, owner[key], region[0]))
                owner[key] = region[0]


def main():
    check_regions()
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = os.path.join(top, "Data")
    russians = russian_pool(14000, seed=7001)
    europeans = foreign_pool(9000, seed=7002, continents={EU})
    world = foreign_pool(12000, seed=7003, continents={AS, NA, SA, AF, OC})
    eurasians = [s for s in europeans] + [s for s in world if s.continent == AS]
    americas = [s for s in world if s.continent == NA]
    rng = random.Random(7100)

    def book(name, stations, record):
        rng.shuffle(stations)
        write(os.path.join(data, name), [line(rng, record(s), s) for s in stations])

    call_only = lambda s: s.call  # noqa: E731
    european_russians = [s for s in russians if s.continent == EU]

    book("russia", sample(rng, russians, 6500), call_only)
    book("Europe", sample(rng, europeans, 5600) + sample(rng, european_russians, 600), call_only)
    book("All", sample(rng, world, 6500) + sample(rng, europeans, 4000) + sample(rng, russians, 2000),
         call_only)
    rdxc = [(s, s.region) for s in sample(rng, russians, 3600)] + \
           [(s, None) for s in sample(rng, europeans, 1400) + sample(rng, world, 1000)]
    rng.shuffle(rdxc)
    write(os.path.join(data, "rdxc"),
          [line(rng, s.call + (";" + code if code else ""), s) for s, code in rdxc])

    rdacru = sample(rng, russians, 5000)
    book("rdacru", rdacru, lambda s: s.call + ";" + s.district)
    rdacall = [(s, s.district) for s in sample(rng, russians, 3800)] + \
              [(s, None) for s in sample(rng, europeans, 1200) + sample(rng, world, 800)]
    rng.shuffle(rdacall)
    write(os.path.join(data, "rdacall"),
          [line(rng, s.call + (";" + d if d else ""), s) for s, d in rdacall])

    book("raem", sample(rng, russians, 4200) + sample(rng, europeans, 800) + sample(rng, world, 600),
         lambda s: s.call + ";" + coordinates(s.lat, s.lon))
    book("rfcup", sample(rng, russians, 5000), lambda s: s.call + ";" + locator(s.lat, s.lon, 4))
    book("euasc", sample(rng, russians, 2500) + sample(rng, eurasians, 3000),
         lambda s: s.call + ";" + locator(s.lat, s.lon, 6))

    def cwt(s):
        if rng.random() < 0.78:
            number = rng.randrange(1, 100) if rng.random() < 0.1 else rng.randrange(1, 4500)
            return "%s;%s;%d" % (s.call, s.name, number)
        return "%s;%s;%s" % (s.call, s.name, s.cwt_prefix)

    book("cwt", sample(rng, americas, 2600) + sample(rng, europeans, 1200) + sample(rng, russians, 300)
         + sample(rng, [s for s in world if s.continent != NA], 400), cwt)

    # The operator's own list: a short example, one callsign a line.
    example = sample(random.Random(7200), russians, 24) + sample(random.Random(7201), europeans, 16)
    lines = ["R3AA  one callsign a line; anything after a blank is a remark"]
    lines += ["UA3DX  replace this list with the calls you want to train on"]
    lines += [s.call for s in example]
    write(os.path.join(top, "User.txt"), lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
