#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (run again: same files)."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name), "wb") as f:
        f.write(data)


# Callbooks: the shapes the loader meets in the shipped files and in the operator's own lists.
put("callbook", "warmup", b"RA3AAA\nUA9XYZ\nR7AB\nRK3DZZ/P\n")
put("callbook", "rdxc_remarks", b"RA3AAA;MO remark here\nDL1ABC\tguest\nUA0AAA;KK  two  blanks\n")
put("callbook", "cwt", b"\xef\xbb\xbfK1ABC;JOHN;1234\r\nW2XYZ;MARY;NY\r\nG4ABC;PETE;2\r\n")
put("callbook", "cr_only", b"RA1A\rRA2B\rRA3C")
put("callbook", "empty_lines", b"\n\n RA1A\n\tRA2B\n\n")
put("callbook", "unicode_space", "RA1A\u00a0x\u2003y\u3000z\nRA2B\u2028q\u0085w\n".encode("utf-8"))
put("callbook", "bad_utf8", b"RA1A\xff\xfe\nRA2\xc3B \xe2\x82\nRA3\xed\xa0\x80C\n")
put("callbook", "cyrillic", "РА3ААА;МО\nUA1AAA ремарка\n".encode("utf-8"))
# The shapes of the other contests, so that every mode's split meets its own kind of record.
put("callbook", "rda_raem", b"RA3AAA;MO12\nUA9XYZ;55N37E\nDL1ABC\nRK0A;PK05 Vladivostok\n")
put("callbook", "locators", b"RA3AAA;KO85\nUA9XYZ;MO06TX\nRA1A;\nRA2B;;X\n")
# An editor's "Unicode": UTF-16 with its byte-order mark, in both byte orders.
book = "RA3AAA;MO\r\nUA9XYZ;ИВАН;1234 remark\r\nK1ABC;JOHN;NY\r\n"
put("callbook", "utf16le", b"\xff\xfe" + book.encode("utf-16-le"))
put("callbook", "utf16be", b"\xfe\xff" + book.encode("utf-16-be"))
# Records longer than any contest reads: they are cut, and so is all that is sounded of them.
put("callbook", "long_records", b"0" * 200 + b"\n" + b"RA1A;" + b"9" * 100 + b";" + b"0" * 100 + b"\nE" * 3)


def wav(rate, channels, bits, frames, fmt_tag=1, extra=b""):
    """A RIFF/WAVE image with a sine in it."""
    samples = []
    for i in range(frames):
        v = math.sin(2 * math.pi * 600 * i / rate)
        for _ in range(channels):
            if fmt_tag == 3:
                samples.append(struct.pack("<f", v * 0.5))
            elif bits == 8:
                samples.append(struct.pack("<B", int(128 + 100 * v)))
            elif bits == 16:
                samples.append(struct.pack("<h", int(20000 * v)))
            elif bits == 24:
                samples.append(struct.pack("<i", int(5e6 * v))[:3])
            else:
                samples.append(struct.pack("<i", int(2e9 * v)))
    data = b"".join(samples)
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


# The first byte of a wave_image input says what the rest is: even, an image; odd, the samples
# of one of the trainer's own sounds.
def image(name, data):
    put("wave_image", name, b"\x00" + data)


# WAV images: the trainer's own (8000 Hz mono 16-bit) and what a noise file may be.
image("trainer_8000_mono", wav(8000, 1, 16, 64))
image("empty_8000_mono", wav(8000, 1, 16, 0))
image("stereo_44100", wav(44100, 2, 16, 64))
image("u8_11025", wav(11025, 1, 8, 64))
image("float_48000", wav(48000, 1, 32, 32, fmt_tag=3))
image("s32_22050_stereo", wav(22050, 2, 32, 16))
image("list_chunk", wav(8000, 1, 16, 32, extra=b"LIST" + struct.pack("<I", 4) + b"INFO"))
image("truncated", wav(8000, 1, 16, 64)[:50])
put("wave_image", "own_samples", b"\x01" + b"".join(struct.pack("<h", int(32000 * math.sin(i / 2))) for i in range(80)))

# The shapes the reader tells apart: the edges of its limits, the extensible format, 24-bit
# samples, a chunk of odd length, a data chunk cut off, and a header claiming 1 Hz.
image("s24_16000", wav(16000, 1, 24, 32))
image("rate_4000", wav(4000, 1, 16, 32))
image("rate_3999", wav(3999, 1, 16, 32))
image("rate_1", wav(1, 1, 16, 512))
image("rate_384000_eight_channels", wav(384000, 8, 16, 8))
image("odd_chunk_first", wav(8000, 1, 16, 16).replace(b"WAVE", b"WAVE" + b"junk" + struct.pack("<I", 3) + b"abc\0", 1))
image("data_cut_off", wav(8000, 1, 16, 64)[:90])
# A data chunk claiming 2 GB: SDL's own reader took the claim at its word.
image("data_claims_2gb", wav(44100, 2, 16, 16).replace(b"data" + struct.pack("<I", 64), b"data" + struct.pack("<I", 0x7FFFFFF0)))


def extensible(sub_tag, bits):
    """An extensible format chunk whose sub-format GUID carries the tag."""
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 0xFFFE, 1, 8000, 8000 * block, block, bits)
    guid = struct.pack("<H", sub_tag) + bytes.fromhex("000000001000800000aa00389b71")
    fmt += struct.pack("<HHI", 22, bits, 4) + guid
    data = bytes(block * 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


image("extensible_pcm", extensible(1, 16))
image("extensible_float", extensible(3, 32))

# Country files: the shapes of cty.dat — overrides of every kind, exact calls, records over
# several lines, a record cut short.
with open(os.path.join(HERE, "..", "score", "cty_fixture.dat"), "rb") as f:
    put("country_file", "fixture", f.read())
put("country_file", "overrides",
    b"Guantanamo Bay:           08:  11:  NA:   20.00:    75.00:     5.0:  KG4:\n"
    b"    KG4,=KG4AA(8)[11]{NA}<19.9/75.1>~-5.0~,=W1AW/KG4;\n")
put("country_file", "cut_short", b"Monaco:                   14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A,=3A/")

# MASTER.SCP: its header, CRLF and blank lines, lower case, doubles, characters no call has;
# the last line is the copy the matching is tried with.
put("master_scp", "header_and_calls", b"#\n# Release 2023.05.02.00\n#\nDL1ABC\nUA3ABC\nUA3ABD\nK1A\nUA3ABC\n")
put("master_scp", "shapes", b"  ua9xyz \r\nW1AW/KH6\r\n\r\nUA3-AB\nR\xd0\x90A\n4U1ITU\nW1AW/MM\n#\nR0POL")
put("master_scp", "partial_copy", b"UA3ABC\nRA3AB\nUA9AB\nDL1AB\nUA3?")
put("master_scp", "near_copy", b"UA3ABC\nUA3ABD\nUA3XYZ\nUA3ABE")
put("master_scp", "marks_only", b"K1A\nN1MM\n??")
