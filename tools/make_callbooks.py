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

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# ---------------------------------------------------------------------------------------------
# Russian regions: contest code (R-DX-C and RDA), call areas (first = usual), the regional
# letters that open the suffix, the centre (degrees, north and east), the spread around it
# (degrees of latitude and longitude), how many RDA districts it has, its weight among the
# stations on the air, and a town for remarks.
#
# The digit of a Russian call is its call area and the first letter after it tells the region,
# as every Russian contester reads them: UA3D.. is Moscow oblast, UA3A.. Moscow, UA2F.. and
# UA2K.. Kaliningrad, whose area 2 no other region shares. The South (6 and 7) and the Urals
# with Western Siberia (9 and 8) read the same letters under either digit. No call area and
# letter belong to two regions (checked before anything is written).
# ---------------------------------------------------------------------------------------------
CENTRAL = (3,)
SOUTH = (6, 7)
URAL = (9, 8)

REGIONS = [
    # North-west
    ("SP", (1,), "AB", 59.94, 30.31, 0.15, 0.30, 24, 60, "St Petersburg"),
    ("LO", (1,), "CD", 59.70, 30.90, 0.90, 2.00, 30, 20, "Gatchina"),
    ("KL", (1,), "N", 62.50, 33.50, 1.50, 1.50, 18, 8, "Petrozavodsk"),
    ("AR", (1,), "O", 64.00, 41.50, 1.50, 3.00, 24, 8, "Arkhangelsk"),
    ("NO", (1,), "P", 67.64, 53.00, 0.30, 1.50, 6, 1, "Naryan-Mar"),
    ("VO", (1,), "QR", 59.40, 40.00, 1.00, 3.00, 28, 8, "Vologda"),
    ("MU", (1,), "Z", 68.40, 33.50, 0.80, 2.50, 16, 8, "Murmansk"),
    ("NV", (1,), "T", 58.40, 32.00, 0.80, 1.50, 22, 6, "Novgorod"),
    ("PS", (1,), "W", 57.50, 29.00, 1.00, 1.20, 26, 5, "Pskov"),
    ("KA", (2,), "FK", 54.71, 20.80, 0.30, 1.00, 22, 10, "Kaliningrad"),
    # Centre
    ("MA", CENTRAL, "ABC", 55.75, 37.62, 0.12, 0.22, 40, 70, "Moscow"),
    ("MO", CENTRAL, "DH", 55.70, 37.80, 0.80, 1.20, 72, 45, "Podolsk"),
    ("OR", CENTRAL, "E", 52.90, 36.30, 0.50, 1.00, 27, 6, "Oryol"),
    ("LP", CENTRAL, "G", 52.60, 39.40, 0.60, 0.80, 20, 7, "Lipetsk"),
    ("TV", CENTRAL, "I", 57.00, 35.00, 0.90, 1.80, 42, 8, "Tver"),
    ("SM", CENTRAL, "L", 54.80, 32.50, 0.70, 1.40, 27, 6, "Smolensk"),
    ("YR", CENTRAL, "M", 57.60, 39.50, 0.60, 1.00, 20, 9, "Yaroslavl"),
    ("KS", CENTRAL, "N", 58.30, 42.50, 0.60, 1.80, 26, 4, "Kostroma"),
    ("TL", CENTRAL, "P", 54.00, 37.60, 0.60, 0.90, 26, 9, "Tula"),
    ("VR", CENTRAL, "Q", 51.30, 39.60, 0.80, 1.30, 34, 12, "Voronezh"),
    ("TB", CENTRAL, "R", 52.70, 41.40, 0.60, 1.00, 25, 5, "Tambov"),
    ("RA", CENTRAL, "S", 54.40, 40.30, 0.60, 1.10, 29, 7, "Ryazan"),
    ("NN", CENTRAL, "T", 56.30, 44.00, 0.90, 1.40, 52, 14, "Nizhny Novgorod"),
    ("IV", CENTRAL, "U", 57.00, 41.30, 0.40, 0.90, 27, 6, "Ivanovo"),
    ("VL", CENTRAL, "V", 56.10, 40.40, 0.50, 1.00, 23, 8, "Vladimir"),
    ("KU", CENTRAL, "W", 51.70, 36.20, 0.50, 1.20, 33, 6, "Kursk"),
    ("KG", CENTRAL, "X", 54.50, 35.80, 0.60, 1.00, 26, 6, "Kaluga"),
    ("BR", CENTRAL, "Y", 53.00, 33.80, 0.70, 1.20, 33, 6, "Bryansk"),
    ("BO", CENTRAL, "Z", 50.70, 37.40, 0.50, 1.30, 27, 8, "Belgorod"),
    # Volga
    ("VG", (4,), "AB", 49.20, 44.00, 1.00, 1.60, 38, 12, "Volgograd"),
    ("SR", (4,), "C", 51.60, 46.50, 0.80, 2.00, 42, 11, "Saratov"),
    ("PE", (4,), "F", 53.20, 44.50, 0.50, 1.30, 30, 6, "Penza"),
    ("SA", (4,), "HI", 53.30, 50.20, 0.70, 1.20, 37, 14, "Samara"),
    ("UL", (4,), "L", 54.20, 48.00, 0.60, 1.40, 24, 6, "Ulyanovsk"),
    ("KI", (4,), "NO", 58.60, 49.70, 1.00, 1.80, 39, 7, "Kirov"),
    ("TA", (4,), "PQ", 55.60, 50.00, 0.70, 1.80, 45, 14, "Kazan"),
    ("MR", (4,), "S", 56.60, 47.90, 0.30, 0.90, 17, 4, "Yoshkar-Ola"),
    ("MD", (4,), "U", 54.20, 45.10, 0.40, 1.10, 24, 4, "Saransk"),
    ("UD", (4,), "W", 57.00, 53.00, 0.80, 1.00, 30, 7, "Izhevsk"),
    ("CU", (4,), "Y", 55.70, 47.10, 0.40, 0.70, 26, 5, "Cheboksary"),
    # South and North Caucasus
    ("KR", SOUTH, "ABD", 45.10, 39.00, 0.80, 1.50, 44, 22, "Krasnodar"),
    ("KC", SOUTH, "E", 43.80, 41.80, 0.30, 0.50, 12, 2, "Cherkessk"),
    ("ST", SOUTH, "H", 44.90, 43.00, 0.80, 1.50, 36, 10, "Stavropol"),
    ("KM", SOUTH, "I", 46.30, 45.00, 0.60, 1.20, 14, 2, "Elista"),
    ("SO", SOUTH, "J", 43.10, 44.60, 0.20, 0.40, 9, 3, "Vladikavkaz"),
    ("RO", SOUTH, "LMN", 47.40, 40.50, 1.00, 1.80, 55, 18, "Rostov-on-Don"),
    ("CN", SOUTH, "P", 43.30, 45.70, 0.30, 0.50, 17, 2, "Grozny"),
    ("IN", SOUTH, "Q", 43.20, 44.90, 0.15, 0.25, 5, 1, "Magas"),
    ("AO", SOUTH, "U", 46.70, 47.50, 0.70, 1.20, 13, 6, "Astrakhan"),
    ("DA", SOUTH, "W", 42.90, 47.20, 0.80, 0.90, 52, 5, "Makhachkala"),
    ("KB", SOUTH, "X", 43.50, 43.60, 0.30, 0.60, 13, 3, "Nalchik"),
    ("AD", SOUTH, "Y", 44.60, 40.10, 0.30, 0.40, 9, 2, "Maykop"),
    # Urals and Western Siberia
    ("CB", URAL, "AB", 55.00, 60.80, 0.90, 1.40, 43, 14, "Chelyabinsk"),
    ("SV", URAL, "CDE", 57.00, 60.60, 1.00, 1.60, 73, 20, "Yekaterinburg"),
    ("PM", URAL, "FG", 58.40, 56.30, 1.00, 1.50, 48, 12, "Perm"),
    ("TO", URAL, "H", 56.80, 84.50, 1.00, 2.50, 20, 6, "Tomsk"),
    ("HM", URAL, "J", 61.20, 70.00, 0.80, 4.00, 22, 6, "Surgut"),
    ("YN", URAL, "K", 65.80, 75.00, 1.20, 4.00, 13, 3, "Noyabrsk"),
    ("TN", URAL, "L", 57.30, 67.00, 1.00, 2.50, 26, 7, "Tyumen"),
    ("OM", URAL, "M", 55.30, 73.40, 1.00, 2.00, 37, 10, "Omsk"),
    ("NS", URAL, "O", 55.00, 80.50, 1.00, 2.50, 40, 14, "Novosibirsk"),
    ("KN", URAL, "Q", 55.40, 64.70, 0.70, 1.60, 28, 4, "Kurgan"),
    ("OB", URAL, "S", 52.00, 55.50, 0.80, 3.00, 45, 9, "Orenburg"),
    ("KE", URAL, "U", 55.00, 86.50, 1.00, 1.30, 30, 10, "Kemerovo"),
    ("BA", URAL, "W", 54.50, 56.00, 1.10, 1.60, 70, 14, "Ufa"),
    ("KO", URAL, "X", 62.50, 52.00, 1.50, 3.00, 23, 6, "Syktyvkar"),
    ("AL", URAL, "Y", 52.80, 83.00, 1.00, 2.50, 71, 9, "Barnaul"),
    ("GA", URAL, "Z", 51.20, 86.50, 0.60, 1.20, 11, 2, "Gorno-Altaysk"),
    # Eastern Siberia and the Far East
    ("KK", (0,), "AB", 56.50, 93.00, 1.50, 2.50, 61, 10, "Krasnoyarsk"),
    ("HA", (0,), "C", 49.00, 136.00, 1.50, 2.00, 22, 7, "Khabarovsk"),
    ("EA", (0,), "D", 48.60, 132.50, 0.50, 1.30, 6, 2, "Birobidzhan"),
    ("SL", (0,), "F", 47.50, 142.70, 1.20, 0.50, 18, 4, "Yuzhno-Sakhalinsk"),
    ("MG", (0,), "I", 59.80, 150.80, 0.60, 2.50, 9, 2, "Magadan"),
    ("AM", (0,), "J", 50.80, 128.00, 1.00, 2.00, 27, 4, "Blagoveshchensk"),
    ("CK", (0,), "K", 64.70, 177.00, 0.60, 1.50, 7, 1, "Anadyr"),
    ("PK", (0,), "LM", 43.80, 132.20, 0.70, 1.20, 34, 10, "Vladivostok"),
    ("BU", (0,), "O", 51.90, 107.80, 0.90, 2.50, 23, 5, "Ulan-Ude"),
    ("YA", (0,), "Q", 62.00, 129.70, 2.00, 6.00, 35, 4, "Yakutsk"),
    ("IR", (0,), "ST", 53.00, 104.00, 1.50, 3.00, 41, 10, "Irkutsk"),
    ("CT", (0,), "UV", 51.80, 114.50, 1.00, 3.00, 35, 5, "Chita"),
    ("HK", (0,), "W", 53.50, 91.20, 0.80, 0.80, 13, 3, "Abakan"),
    ("TU", (0,), "Y", 51.50, 94.20, 0.60, 1.50, 19, 1, "Kyzyl"),
    ("KT", (0,), "Z", 53.30, 158.70, 0.80, 1.20, 14, 3, "Petropavlovsk"),
]

# Russian prefixes with their share of the calls.
RUSSIAN_PREFIXES = [
    ("UA", 16), ("RA", 10), ("R", 7), ("RN", 5), ("RK", 5), ("RU", 5), ("RV", 5), ("RW", 5),
    ("RX", 4), ("RZ", 5), ("UB", 2), ("UC", 1), ("UD", 1), ("UE", 1), ("UF", 1), ("UG", 1),
    ("UH", 1), ("UI", 1), ("RC", 1), ("RD", 1), ("RG", 1), ("RJ", 1), ("RL", 2), ("RM", 2),
    ("RO", 1), ("RQ", 1), ("RT", 2), ("RY", 2), ("RB", 1), ("RE", 1), ("RF", 1), ("RH", 1),
    ("RI", 1), ("RP", 1), ("RS", 1),
]
# Prefixes of the short (one-letter suffix) contest calls.
CONTEST_PREFIXES = ["R", "RT", "RM", "RU", "RW", "RZ", "RK", "RO", "RC", "UA"]

# ---------------------------------------------------------------------------------------------
# Foreign countries: continent, prefixes as (letters, call-area digits; "" when the prefix
# already ends in its digit; and, where given, how often the prefix is heard), centre and spread in degrees (north and east positive), weight,
# what a non-member sends in CWT (country prefix or, in North America, the state or province
# list), and a remark.
# ---------------------------------------------------------------------------------------------
EU, AS, NA, SA, AF, OC = "EU", "AS", "NA", "SA", "AF", "OC"

COUNTRIES = [
    # Europe
    (EU, [("DL", "0123456789", 30), ("DK", "0123456789", 14), ("DJ", "0123456789", 12),
          ("DF", "0123456789", 10), ("DG", "0123456789", 10), ("DH", "0123456789", 8), ("DO", "1234567", 8),
          ("DM", "12345", 4), ("DB", "1234", 4)],
     51.0, 10.0, 1.8, 3.0, 60, "DL", "Germany"),
    (EU, [("G", "012345678", 60), ("M", "01356", 35), ("2E", "01", 5)], 52.5, -1.5, 1.3, 1.5, 30, "G", "England"),
    (EU, [("GM", "0345", 70), ("MM", "013", 30)], 56.3, -3.9, 0.8, 1.0, 5, "GM", "Scotland"),
    (EU, [("GW", "0348", 70), ("MW", "01", 30)], 52.3, -3.6, 0.6, 0.6, 3, "GW", "Wales"),
    (EU, [("GI", "0348", 70), ("MI", "0", 30)], 54.6, -6.5, 0.3, 0.6, 2, "GI", "Northern Ireland"),
    (EU, [("F", "1234568", 70), ("F", "4", 30)], 46.6, 2.4, 2.0, 2.5, 25, "F", "France"),
    (EU, [("I", "012345678", 25), ("IK", "0123456789", 25), ("IZ", "0123456789", 25),
          ("IW", "0123456789", 15), ("IU", "12345678", 10)], 42.8, 12.5, 2.5, 2.5, 30, "I", "Italy"),
    (EU, [("EA", "1234567", 60), ("EB", "1357", 15), ("EC", "12357", 23), ("ED", "13", 2)],
     40.2, -3.7, 2.0, 3.0, 20, "EA", "Spain"),
    (EU, [("CT", "1247", 97), ("CS", "7", 3)], 39.6, -8.2, 1.3, 0.5, 5, "CT", "Portugal"),
    (EU, [("PA", "0123456789", 45), ("PD", "0123456789", 30), ("PE", "1", 5), ("PH", "0123456789", 20)],
     52.2, 5.3, 0.5, 0.7, 12, "PA", "Netherlands"),
    (EU, [("ON", "3456789", 98), ("OQ", "4", 2)], 50.7, 4.5, 0.4, 0.8, 8, "ON", "Belgium"),
    (EU, [("LX", "123456789")], 49.7, 6.1, 0.15, 0.15, 1, "LX", "Luxembourg"),
    (EU, [("HB9", "", 85), ("HB3", "", 15)], 46.9, 8.2, 0.4, 1.2, 7, "HB", "Switzerland"),
    (EU, [("OE", "123456789")], 47.5, 14.0, 0.5, 2.5, 8, "OE", "Austria"),
    (EU, [("OK", "12", 98), ("OL", "5", 2)], 49.8, 15.5, 0.6, 2.0, 14, "OK", "Czechia"),
    (EU, [("OM", "02345678")], 48.7, 19.5, 0.4, 1.6, 6, "OM", "Slovakia"),
    (EU, [("SP", "123456789", 60), ("SQ", "123456789", 30), ("SO", "56789", 8), ("SN", "23", 2)],
     52.0, 19.3, 1.5, 2.5, 24, "SP", "Poland"),
    (EU, [("HA", "0123456789", 85), ("HG", "35678", 15)], 47.2, 19.4, 0.6, 1.8, 9, "HA", "Hungary"),
    (EU, [("YO", "23456789", 98), ("YP", "0", 2)], 45.9, 25.0, 1.2, 2.5, 10, "YO", "Romania"),
    (EU, [("LZ", "123"), ("LZ", "12")], 42.7, 25.3, 0.6, 1.8, 6, "LZ", "Bulgaria"),
    (EU, [("YU", "123457", 70), ("YT", "127", 30)], 44.2, 20.8, 0.9, 0.7, 6, "YU", "Serbia"),
    (EU, [("9A", "1234567")], 45.3, 16.0, 0.7, 1.5, 6, "9A", "Croatia"),
    (EU, [("S5", "0123456789")], 46.1, 14.8, 0.3, 0.8, 4, "S5", "Slovenia"),
    (EU, [("E7", "123456789")], 44.0, 17.8, 0.6, 1.0, 2, "E7", "Bosnia"),
    (EU, [("Z3", "5")], 41.6, 21.7, 0.3, 0.6, 1, "Z3", "North Macedonia"),
    (EU, [("4O", "3457")], 42.6, 19.3, 0.3, 0.3, 1, "4O", "Montenegro"),
    (EU, [("ZA", "1")], 41.3, 19.8, 0.5, 0.3, 1, "ZA", "Albania"),
    (EU, [("SV", "123456789", 98), ("SZ", "1", 2)], 38.8, 22.8, 1.5, 1.5, 8, "SV", "Greece"),
    (EU, [("OZ", "123456789", 98), ("5P", "0", 2)], 55.9, 10.0, 0.7, 1.5, 8, "OZ", "Denmark"),
    (EU, [("SM", "01234567", 95), ("SA", "0123456", 2), ("SK", "03567", 3)], 59.5, 16.0, 2.5, 3.0, 12, "SM", "Sweden"),
    (EU, [("LA", "123456789", 85), ("LB", "1234", 15)], 60.5, 9.5, 2.0, 3.0, 8, "LA", "Norway"),
    (EU, [("OH", "123456789", 96), ("OG", "3", 2), ("OF", "5", 2)], 62.0, 25.5, 1.8, 2.5, 10, "OH", "Finland"),
    (EU, [("ES", "12345678")], 58.7, 25.5, 0.4, 1.5, 3, "ES", "Estonia"),
    (EU, [("YL", "23")], 56.9, 24.6, 0.4, 2.0, 3, "YL", "Latvia"),
    (EU, [("LY", "12345"), ("LY", "2")], 55.3, 24.0, 0.5, 1.5, 4, "LY", "Lithuania"),
    (EU, [("EW", "12345678", 85), ("EU", "1678", 15)], 53.7, 27.9, 1.0, 2.5, 8, "EW", "Belarus"),
    (EU, [("UR", "0123456789", 25), ("UT", "0123456789", 20), ("UX", "0123456789", 15), ("UY", "012357", 10),
          ("US", "0123456789", 12), ("UW", "12357", 8), ("UZ", "1", 6), ("EM", "05", 2), ("EO", "5", 2)],
     49.0, 31.5, 1.5, 4.5, 22, "UR", "Ukraine"),
    (EU, [("ER", "1345")], 47.0, 28.8, 0.6, 0.5, 2, "ER", "Moldova"),
    (EU, [("EI", "23456789")], 53.3, -7.8, 0.8, 1.2, 4, "EI", "Ireland"),
    (EU, [("TF", "12345678")], 64.1, -21.9, 0.4, 1.5, 1, "TF", "Iceland"),
    (EU, [("9H", "1345")], 35.9, 14.4, 0.05, 0.15, 1, "9H", "Malta"),
    (EU, [("OY", "1369")], 62.0, -6.8, 0.2, 0.3, 1, "OY", "Faroe Islands"),
    (EU, [("C3", "1")], 42.5, 1.5, 0.05, 0.1, 1, "C3", "Andorra"),
    (EU, [("T7", "0")], 43.9, 12.45, 0.03, 0.05, 1, "T7", "San Marino"),
    (EU, [("3A", "2")], 43.73, 7.42, 0.01, 0.02, 1, "3A", "Monaco"),
    (EU, [("EA6", "", 90), ("EB6", "", 10)], 39.6, 2.9, 0.3, 0.8, 1, "EA6", "Balearic Islands"),
    (EU, [("IS0", "", 90), ("IM0", "", 10)], 40.0, 9.0, 0.8, 0.4, 1, "IS", "Sardinia"),
    # Asia
    (AS, [("JA", "0123456789"), ("JH", "0123456789"), ("JR", "0123456789"), ("JE", "1234"),
          ("JF", "1236"), ("JG", "12"), ("JI", "13"), ("JJ", "12"), ("JK", "13"), ("JL", "13"),
          ("JM", "1"), ("JN", "1"), ("JO", "1"), ("JP", "1"), ("JQ", "1"), ("JS", "123"),
          ("7K", "1234"), ("7L", "1234"), ("7M", "1234"), ("7N", "1234")],
     36.0, 138.5, 2.5, 3.5, 40, "JA", "Japan"),
    (AS, [("BY", "123456789"), ("BG", "123456789"), ("BD", "1234"), ("BH", "1234"), ("BA", "1234")],
     33.0, 112.0, 5.0, 8.0, 10, "BY", "China"),
    (AS, [("BV", "12345"), ("BX", "25")], 24.0, 121.0, 1.0, 0.5, 3, "BV", "Taiwan"),
    (AS, [("VR2", "")], 22.3, 114.2, 0.05, 0.1, 1, "VR", "Hong Kong"),
    (AS, [("HL", "12345"), ("DS", "12345"), ("6K", "2")], 36.5, 127.8, 1.0, 1.0, 8, "HL", "Korea"),
    (AS, [("VU", "23")], 20.0, 78.0, 6.0, 5.0, 4, "VU", "India"),
    (AS, [("4X", "1456"), ("4Z", "145")], 31.8, 34.9, 0.6, 0.3, 3, "4X", "Israel"),
    (AS, [("A6", "1")], 24.6, 54.8, 0.5, 1.0, 1, "A6", "UAE"),
    (AS, [("A7", "1")], 25.3, 51.5, 0.1, 0.1, 1, "A7", "Qatar"),
    (AS, [("A4", "1")], 23.6, 58.4, 0.8, 1.0, 1, "A4", "Oman"),
    (AS, [("9K", "2")], 29.3, 47.8, 0.2, 0.2, 1, "9K", "Kuwait"),
    (AS, [("HZ", "1"), ("7Z", "1")], 24.7, 46.7, 2.0, 3.0, 1, "HZ", "Saudi Arabia"),
    (AS, [("UN", "13456789"), ("UP", "27"), ("UN", "7")], 48.0, 70.0, 4.0, 9.0, 6, "UN", "Kazakhstan"),
    (AS, [("UK", "8")], 41.3, 69.3, 1.0, 3.0, 2, "UK", "Uzbekistan"),
    (AS, [("EX", "028")], 42.9, 74.6, 0.5, 1.5, 1, "EX", "Kyrgyzstan"),
    (AS, [("EY", "8")], 38.6, 68.8, 0.5, 1.0, 1, "EY", "Tajikistan"),
    (AS, [("EK", "6")], 40.2, 44.5, 0.4, 0.5, 2, "EK", "Armenia"),
    (AS, [("4K", "6"), ("4J", "6")], 40.4, 49.0, 0.6, 1.0, 1, "4K", "Azerbaijan"),
    (AS, [("4L", "12345678")], 42.0, 43.5, 0.5, 1.5, 2, "4L", "Georgia"),
    (AS, [("TA", "1234567"), ("YM", "3")], 39.0, 33.0, 1.5, 5.0, 5, "TA", "Turkey"),
    (AS, [("5B", "4"), ("C4", "4")], 35.0, 33.2, 0.3, 0.6, 1, "5B", "Cyprus"),
    (AS, [("JT", "1")], 47.9, 106.9, 0.5, 1.0, 1, "JT", "Mongolia"),
    (AS, [("HS", "0")], 13.8, 100.5, 2.0, 1.0, 2, "HS", "Thailand"),
    (AS, [("9M", "268"), ("9W", "2")], 3.5, 101.8, 1.5, 1.5, 2, "9M", "Malaysia"),
    (AS, [("9V", "1")], 1.35, 103.8, 0.05, 0.1, 1, "9V", "Singapore"),
    (AS, [("4S", "7")], 7.0, 80.0, 1.0, 0.5, 1, "4S", "Sri Lanka"),
    (AS, [("EP", "23"), ("EQ", "3")], 35.7, 51.4, 2.0, 4.0, 1, "EP", "Iran"),
    (AS, [("OD", "5")], 33.9, 35.5, 0.3, 0.2, 1, "OD", "Lebanon"),
    (AS, [("JY", "4569")], 31.9, 35.9, 0.3, 0.3, 1, "JY", "Jordan"),
    # North America and the Caribbean (the USA is built apart, by call area)
    (NA, [("VE", "1"), ("VA", "1")], 45.0, -63.5, 0.6, 1.5, 2, "NS", "Nova Scotia"),
    (NA, [("VE", "2"), ("VA", "2")], 46.5, -72.0, 1.2, 2.5, 5, "QC", "Quebec"),
    (NA, [("VE", "3"), ("VA", "3"), ("VY", "")], 44.5, -79.5, 1.2, 2.5, 10, "ON", "Ontario"),
    (NA, [("VE", "4"), ("VA", "4")], 50.0, -97.5, 0.8, 1.5, 1, "MB", "Manitoba"),
    (NA, [("VE", "5"), ("VA", "5")], 51.5, -106.0, 1.0, 2.0, 1, "SK", "Saskatchewan"),
    (NA, [("VE", "6"), ("VA", "6")], 52.5, -114.0, 1.5, 1.5, 3, "AB", "Alberta"),
    (NA, [("VE", "7"), ("VA", "7")], 49.5, -123.0, 0.8, 1.5, 4, "BC", "British Columbia"),
    (NA, [("VE", "9")], 46.2, -66.0, 0.5, 1.0, 1, "NB", "New Brunswick"),
    (NA, [("XE", "123"), ("XF", "1")], 20.5, -100.0, 2.5, 4.0, 3, "XE", "Mexico"),
    (NA, [("KL7", ""), ("AL7", ""), ("NL7", "")], 61.2, -149.9, 1.0, 2.5, 2, "AK", "Alaska"),
    (NA, [("KP4", ""), ("NP4", ""), ("WP4", "")], 18.3, -66.3, 0.1, 0.5, 2, "PR", "Puerto Rico"),
    (NA, [("CO", "2368"), ("CM", "268")], 22.5, -80.0, 0.8, 3.0, 2, "CO", "Cuba"),
    (NA, [("HI", "38")], 18.7, -70.2, 0.3, 0.8, 1, "HI", "Dominican Republic"),
    (NA, [("TI", "2458")], 9.9, -84.1, 0.4, 0.5, 1, "TI", "Costa Rica"),
    (NA, [("TG", "9")], 14.6, -90.5, 0.5, 0.5, 1, "TG", "Guatemala"),
    (NA, [("HP", "1")], 9.0, -79.5, 0.3, 0.8, 1, "HP", "Panama"),
    (NA, [("6Y", "5")], 18.1, -77.3, 0.1, 0.5, 1, "6Y", "Jamaica"),
    (NA, [("C6", "A")], 25.0, -77.4, 0.3, 0.4, 1, "C6", "Bahamas"),
    (NA, [("9Y", "4")], 10.5, -61.3, 0.1, 0.1, 1, "9Y", "Trinidad"),
    (NA, [("8P", "6")], 13.1, -59.6, 0.03, 0.03, 1, "8P", "Barbados"),
    # South America
    (SA, [("PY", "1"), ("PU", "1"), ("PP", "1")], -22.5, -43.5, 0.6, 1.0, 5, "PY", "Rio de Janeiro"),
    (SA, [("PY", "2"), ("PU", "2"), ("PT", "2")], -23.0, -47.5, 1.5, 2.0, 10, "PY", "Sao Paulo"),
    (SA, [("PY", "3"), ("PU", "3")], -30.0, -52.0, 1.5, 2.0, 4, "PY", "Rio Grande do Sul"),
    (SA, [("PY", "4"), ("PU", "4")], -19.9, -44.0, 1.5, 2.0, 4, "PY", "Minas Gerais"),
    (SA, [("PY", "5"), ("PU", "5")], -25.5, -50.0, 1.0, 1.5, 3, "PY", "Parana"),
    (SA, [("PY", "6"), ("PU", "6")], -12.9, -38.5, 1.0, 1.5, 2, "PY", "Bahia"),
    (SA, [("PY", "7"), ("PR", "7"), ("PS", "7")], -8.0, -35.5, 1.5, 1.0, 3, "PY", "Pernambuco"),
    (SA, [("PY", "8"), ("PU", "8")], -1.5, -48.5, 1.5, 3.0, 1, "PY", "Para"),
    (SA, [("LU", "123456789"), ("LW", "13579"), ("L2", "1")], -34.6, -60.0, 3.0, 3.0, 8, "LU", "Argentina"),
    (SA, [("CE", "12345678"), ("CA", "3"), ("XQ", "3")], -33.4, -70.8, 3.0, 0.8, 4, "CE", "Chile"),
    (SA, [("CX", "123456789")], -34.8, -56.2, 0.5, 1.0, 2, "CX", "Uruguay"),
    (SA, [("HK", "1234567"), ("HJ", "3")], 5.0, -74.5, 3.0, 1.5, 3, "HK", "Colombia"),
    (SA, [("YV", "123456789"), ("YY", "5")], 9.5, -67.0, 1.5, 3.0, 3, "YV", "Venezuela"),
    (SA, [("OA", "4"), ("OC", "4")], -12.0, -77.0, 2.0, 1.0, 2, "OA", "Peru"),
    (SA, [("HC", "12"), ("HD", "2")], -1.0, -78.5, 1.0, 0.5, 1, "HC", "Ecuador"),
    (SA, [("CP", "16")], -16.5, -67.5, 1.5, 1.5, 1, "CP", "Bolivia"),
    (SA, [("ZP", "56")], -25.3, -57.6, 0.5, 0.8, 1, "ZP", "Paraguay"),
    # Africa
    (AF, [("ZS", "123456"), ("ZR", "6"), ("ZT", "6")], -27.5, 27.0, 3.0, 4.0, 6, "ZS", "South Africa"),
    (AF, [("CN", "28")], 33.5, -6.8, 1.0, 1.5, 2, "CN", "Morocco"),
    (AF, [("SU", "1239")], 30.0, 31.2, 1.0, 0.6, 2, "SU", "Egypt"),
    (AF, [("EA8", "", 80), ("EC8", "", 18), ("ED8", "", 2)], 28.3, -15.8, 0.3, 1.5, 4, "EA8", "Canary Islands"),
    (AF, [("CT3", ""), ("CR3", "")], 32.7, -16.9, 0.05, 0.15, 1, "CT3", "Madeira"),
    (AF, [("5Z", "4")], -1.3, 36.8, 0.5, 0.5, 1, "5Z", "Kenya"),
    (AF, [("5H", "123")], -6.8, 39.3, 1.0, 1.0, 1, "5H", "Tanzania"),
    (AF, [("5N", "0123456789")], 8.5, 7.5, 2.0, 2.0, 1, "5N", "Nigeria"),
    (AF, [("6W", "1237")], 14.7, -17.2, 0.3, 0.5, 1, "6W", "Senegal"),
    (AF, [("3V", "8")], 36.6, 10.2, 0.5, 0.5, 1, "3V", "Tunisia"),
    (AF, [("7X", "2345")], 36.5, 3.5, 0.5, 2.0, 1, "7X", "Algeria"),
    (AF, [("V5", "1")], -22.6, 17.1, 0.8, 0.8, 1, "V5", "Namibia"),
    (AF, [("9J", "2")], -15.4, 28.3, 1.0, 1.0, 1, "9J", "Zambia"),
    (AF, [("9G", "15")], 5.6, -0.2, 0.5, 0.5, 1, "9G", "Ghana"),
    (AF, [("D4", "4")], 15.0, -23.5, 0.3, 0.3, 1, "D4", "Cape Verde"),
    (AF, [("FR", "45")], -21.1, 55.5, 0.1, 0.1, 1, "FR", "Reunion"),
    (AF, [("3B", "8")], -20.2, 57.5, 0.1, 0.1, 1, "3B8", "Mauritius"),
    (AF, [("Z2", "1")], -17.8, 31.0, 0.5, 0.5, 1, "Z2", "Zimbabwe"),
    (AF, [("A2", "5")], -24.6, 25.9, 0.5, 0.5, 1, "A2", "Botswana"),
    # Oceania
    (OC, [("VK", "2"), ("VK", "1")], -33.8, 150.5, 1.2, 1.2, 7, "VK", "New South Wales"),
    (OC, [("VK", "3")], -37.8, 145.0, 0.8, 1.5, 6, "VK", "Victoria"),
    (OC, [("VK", "4")], -27.5, 152.5, 2.0, 1.0, 4, "VK", "Queensland"),
    (OC, [("VK", "5")], -34.9, 138.6, 0.8, 0.8, 2, "VK", "South Australia"),
    (OC, [("VK", "6")], -31.9, 115.9, 1.0, 0.8, 2, "VK", "Western Australia"),
    (OC, [("VK", "7")], -42.5, 147.0, 0.5, 0.8, 1, "VK", "Tasmania"),
    (OC, [("VK", "8")], -12.5, 130.9, 0.2, 0.2, 1, "VK", "Northern Territory"),
    (OC, [("ZL", "1234"), ("ZM", "1")], -39.0, 175.0, 3.0, 2.5, 5, "ZL", "New Zealand"),
    (OC, [("KH6", ""), ("AH6", ""), ("NH6", ""), ("WH6", "")], 21.0, -157.5, 0.5, 1.5, 3, "HI", "Hawaii"),
    (OC, [("KH2", "")], 13.45, 144.8, 0.05, 0.05, 1, "KH2", "Guam"),
    (OC, [("YB", "0123456789"), ("YC", "0123456789"), ("YD", "0123456789")],
     -6.5, 108.0, 2.0, 6.0, 5, "YB", "Indonesia"),
    (OC, [("DU", "123456789"), ("DV", "1"), ("4F", "1")], 13.0, 122.0, 3.0, 2.0, 3, "DU", "Philippines"),
    (OC, [("FK", "8")], -22.3, 166.5, 0.2, 0.3, 1, "FK", "New Caledonia"),
    (OC, [("3D2", "")], -18.0, 178.3, 0.3, 0.5, 1, "3D2", "Fiji"),
    (OC, [("P2", "9")], -9.4, 147.2, 1.0, 2.0, 1, "P2", "Papua New Guinea"),
    (OC, [("FO", "5")], -17.6, -149.5, 0.1, 0.3, 1, "FO", "French Polynesia"),
]

# The USA by call area: centre, spread, states (CWT), weight.
USA_AREAS = {
    "1": (42.8, -71.8, 1.2, 1.5, ["ME", "NH", "VT", "MA", "RI", "CT"], 7),
    "2": (41.5, -74.5, 1.2, 1.5, ["NY", "NJ"], 7),
    "3": (40.0, -77.0, 1.0, 2.0, ["PA", "DE", "MD"], 6),
    "4": (34.5, -82.5, 3.0, 4.0, ["VA", "NC", "SC", "GA", "FL", "AL", "TN", "KY"], 14),
    "5": (32.0, -96.0, 3.0, 6.0, ["TX", "OK", "AR", "LA", "MS", "NM"], 10),
    "6": (36.0, -120.0, 3.0, 2.0, ["CA"], 10),
    "7": (42.0, -115.0, 4.0, 6.0, ["WA", "OR", "ID", "MT", "WY", "NV", "UT", "AZ"], 9),
    "8": (41.0, -83.0, 1.5, 2.0, ["MI", "OH", "WV"], 7),
    "9": (41.8, -88.5, 1.5, 2.0, ["IL", "IN", "WI"], 5),
    "0": (41.5, -97.0, 4.0, 6.0, ["CO", "MN", "IA", "MO", "KS", "NE", "SD", "ND"], 6),
}

# Common first names in Latin capitals, for CWT.
NAMES_NA = ["JOHN", "BOB", "MIKE", "JIM", "TOM", "DAVE", "BILL", "STEVE", "RICK", "DON", "JOE", "PAUL",
            "GARY", "FRANK", "ED", "AL", "RON", "KEN", "JEFF", "MARK", "DAN", "RAY", "JACK", "LARRY",
            "CHUCK", "PETE", "HANK", "GEORGE", "FRED", "WALT", "ART", "GREG", "SCOTT", "BRIAN", "KEVIN",
            "RANDY", "TERRY", "DOUG", "HAL", "LOU", "JERRY", "CARL", "BRUCE", "NED", "ANN", "MARY", "SUE",
            "KAREN", "LINDA", "JANE", "BARB", "NANCY", "ROGER", "DENNIS", "CRAIG", "TIM", "PAT", "RICH"]
NAMES_EU = ["HANS", "PETER", "KLAUS", "JAN", "PIET", "MARCO", "JOSE", "PIERRE", "LARS", "OLE", "JUHA",
            "TOMAS", "PAVEL", "JAREK", "LASZLO", "FRANZ", "KARL", "UWE", "DIRK", "ANDRE", "LUC", "PAOLO",
            "GIANNI", "ALEX", "NICK", "IAN", "NIGEL", "COLIN", "MATS", "ERIK", "STEFAN", "DAN", "MARC"]
NAMES_RU = ["IVAN", "SERGEY", "ALEX", "VLAD", "OLEG", "YURI", "IGOR", "ANDY", "VIC", "MAX", "DIMA",
            "SASHA", "NICK", "VAL", "GENA", "BORIS", "ROMAN", "ANTON", "PAVEL", "ILYA"]
NAMES_JA = ["TAKA", "HIRO", "KEN", "YUKI", "SHIN", "NORI", "MASA", "TOSHI", "AKI", "KAZU", "YOSHI"]
NAMES_OTHER = ["JOSE", "CARLOS", "LUIS", "JUAN", "RAUL", "PEDRO", "DAVID", "PETER", "JOHN", "MIKE",
               "ALI", "RAJ", "LEE", "KIM", "CHEN", "TONY", "PAUL", "ANDRE", "MARIO", "DAN"]

REMARKS = ["QRP", "contest station", "club station", "portable", "nice op", "big signal", "loud",
           "weak", "QSB", "worked 2024", "new one", "rare", "fast op", "slow op", "good ears", "dipole",
           "yagi", "vertical", "100W", "1kW"]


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
