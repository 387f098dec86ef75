#!/usr/bin/env python3
"""Writes src/store/BlowfishTables.cpp: Blowfish's initial P-array and S-boxes, computed as the
fractional hexadecimal digits of pi so that no table is ever typed in by hand.

    gen_blowfish_tables.py              rewrite the table source beside the store's code
    gen_blowfish_tables.py --check      exit 1 when the committed source differs from a fresh one
    gen_blowfish_tables.py --output F   write to F instead
"""
import argparse
import pathlib
import sys

P_WORDS = 18
S_BOXES = 4
S_WORDS = 256
HEX_DIGITS = 8 * (P_WORDS + S_BOXES * S_WORDS)  # 8,336
# Each arctangent term is truncated once; 16 spare hex digits dwarf the few thousand units lost.
GUARD_DIGITS = 16

DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "src" / "store" / "BlowfishTables.cpp"


def arctan_inverse(x, one):
    """arctan(1/x) scaled by `one`, by its Taylor series in exact integers."""
    total = 0
    power = one // x  # one / x^(2k+1)
    x2 = x * x
    k = 0
    while power:
        term = power // (2 * k + 1)
        total += -term if k % 2 else term
        power //= x2
        k += 1
    return total


def pi_fraction_hex_digits(count):
    """The first `count` hexadecimal digits of pi after the point (Machin's formula)."""
    one = 1 << (4 * (count + GUARD_DIGITS))
    pi = 16 * arctan_inverse(5, one) - 4 * arctan_inverse(239, one)
    fraction = (pi - 3 * one) >> (4 * GUARD_DIGITS)
    return format(fraction, "0{}X".format(count))


def words(digits):
    return [int(digits[i:i + 8], 16) for i in range(0, len(digits), 8)]


def render(values, per_line=6, indent="    "):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append(indent + ", ".join("0x{:08X}".format(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def table_source():
    digits = pi_fraction_hex_digits(HEX_DIGITS)
    all_words = words(digits)
    assert all_words[0] == 0x243F6A88, "pi went wrong"
    p = all_words[:P_WORDS]
    boxes = [all_words[P_WORDS + b * S_WORDS:P_WORDS + (b + 1) * S_WORDS] for b in range(S_BOXES)]
    out = [
        "// Blowfish's initial P-array and S-boxes (the hexadecimal digits of pi); written by",
        "// tools/gen_blowfish_tables.py, never by hand: rerun the script instead of editing.",
        '#include "BlowfishTables.h"',
        "",
        "const std::array<std::uint32_t, 18> blowfishPInitial = {{",
        render(p),
        "}};",
        "",
        "const std::array<std::array<std::uint32_t, 256>, 4> blowfishSInitiales = {{",
    ]
    for box in boxes:
        out.append("    {{")
        out.append(render(box, indent="        "))
        out.append("    }},")
    out.append("}};")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true",
                        help="compare with the existing file instead of writing it")
    args = parser.parse_args()
    source = table_source()
    if args.check:
        try:
            current = args.output.read_text(encoding="ascii")
        except OSError as error:
            print("cannot read {}: {}".format(args.output, error), file=sys.stderr)
            return 1
        if current != source:
            print("{} differs from the generated tables; rerun {}".format(args.output, sys.argv[0]),
                  file=sys.stderr)
            return 1
        print("{} matches the generated tables".format(args.output))
        return 0
    args.output.write_text(source, encoding="ascii")
    return 0


if __name__ == "__main__":
    sys.exit(main())
