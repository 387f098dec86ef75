#!/usr/bin/python3
"""Independent peer for the settings cipher: reads one text per line, as hexadecimal of its UTF-8
bytes, and prints what the game must store for it: Windows-1252 bytes ("?" for what the code page
lacks), padded to eight bytes with the pad length, Blowfish ECB under the game's key, uppercase
hexadecimal. Exits 77 when the Cryptodome package is missing."""
import sys

try:
    from Cryptodome.Cipher import Blowfish
except ImportError as error:
    print("python3-pycryptodome is not installed ({})".format(error), file=sys.stderr)
    sys.exit(77)

KEY = "507KTW".encode("cp1252")


def encipher(text):
    clear = text.encode("cp1252", errors="replace")
    pad = 8 - len(clear) % 8
    clear += bytes([pad]) * pad
    return Blowfish.new(KEY, Blowfish.MODE_ECB).encrypt(clear).hex().upper()


for line in sys.stdin:
    line = line.strip()
    print(encipher(bytes.fromhex(line).decode("utf-8")))
