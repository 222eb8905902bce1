"""Rosters of every shape that input.txt allows, from a fixed seed.

Each roster is a few students written with the variations a real file has or a
careless one might: names with 0 to 3 spaces, long, empty and Windows-1251 names,
control bytes and tabs inside names, every number form (signs, the five hex
prefixes, leading zeros, both 32-bit bounds and one past each), blank lines
before numbers, text after the course and the group, grades spread over lines,
CR LF, LF and lone CR line ends, a byte 26 anywhere, tokens of 31 to 33 bytes,
line ends placed on the edges of the 128-byte blocks, and now and then a
malformed number. Half the students are written plainly, as real rosters are, so
that the program's paths for plain lines meet all of those too. The same seed and index always give the same bytes.

    python3 roster_gen.py SEED COUNT DIR   writes DIR/0000/input.txt, DIR/0001/input.txt, ...

missing_grades() makes rosters of one pattern of their own: a student that lacks
grades, with empty lines behind it.
"""

import os
import random
import sys

BLOCK = 128

# Windows-1251 letters, and words in them.
CYRILLIC = bytes(range(0xC0, 0x100)) + b"\xa8\xb8"
LATIN = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-'"
# Bytes that may stand inside a name: controls but line feed, carriage return and
# byte 26 (those get their own places), and the bytes above 127.
NAME_ODD = bytes(b for b in range(32) if b not in (10, 13, 26)) + bytes(range(127, 256))


def word(rng, low=1, high=12):
    letters = CYRILLIC if rng.random() < 0.6 else LATIN
    length = rng.randint(low, high)
    out = bytearray(rng.choice(letters) for _ in range(length))
    if rng.random() < 0.08:  # a control byte, tab or high byte inside the name
        out[rng.randrange(len(out))] = rng.choice(NAME_ODD)
    return bytes(out)


def full_name(rng):
    """A full-name line: usually three words, sometimes 0 to 4 pieces, long words,
    doubled, leading and trailing spaces."""
    shape = rng.random()
    if shape < 0.55:
        words = [word(rng), word(rng), word(rng)]
    elif shape < 0.7:
        words = [word(rng) for _ in range(rng.randint(0, 4))]
    elif shape < 0.85:  # words around and past their fields' 30, 20 and 20 bytes
        words = [word(rng, 28, 33), word(rng, 18, 23), word(rng, 18, 23)]
    else:  # empty words make leading, doubled and trailing spaces
        words = [rng.choice([b"", word(rng)]) for _ in range(rng.randint(1, 4))]
    line = b" ".join(words)
    if rng.random() < 0.05:
        line = word(rng, 40, 300)  # one long word, no space
    if rng.random() < 0.03:
        line = line.replace(b" ", b"\t", 1)  # a tab separates nothing
    return line


BOUNDS = [b"2147483647", b"-2147483648", b"+2147483647", b"-0", b"+0", b"0",
          b"$FFFFFFFF", b"-$FFFFFFFF", b"0x7FFFFFFF", b"0X80000000", b"-x80000000",
          b"$00000000FF", b"x000000000000001", b"255", b"256", b"-1", b"300", b"-256"]
PAST_BOUNDS = [b"2147483648", b"-2147483649", b"+2147483648", b"$100000000",
               b"0x1FFFFFFFF", b"-X100000000", b"99999999999", b"4294967296"]
MALFORMED = [b"word", b"5,4", b"1.5", b"-", b"+", b"$", b"x", b"X", b"0x", b"0X", b"--1",
             b"+-1", b"12a", b"0x1G", b"$-1", b"1e3", b"0b101", b"\xc8\xe2", b"x$1", b"0$1",
             b"00x1", b"1-"]
PREFIXES = [b"$", b"x", b"X", b"0x", b"0X"]


def number(rng):
    """A well-formed number token, of any form."""
    shape = rng.random()
    if shape < 0.45:
        return str(rng.randint(0, 9)).encode()
    if shape < 0.6:
        return str(rng.randint(-300, 600)).encode()
    if shape < 0.7:  # hexadecimal, with leading zeros and sign at times
        digits = "%X" % rng.randint(0, 0xFFFFFFFF) if rng.random() < 0.3 else "%x" % rng.randint(0, 300)
        if rng.random() < 0.5:
            digits = digits.lower() if rng.random() < 0.5 else digits
        zeros = "0" * rng.choice([0, 0, 1, 3, 8])
        sign = rng.choice([b"", b"", b"+", b"-"])
        return sign + rng.choice(PREFIXES) + (zeros + digits).encode()
    if shape < 0.8:  # leading zeros and signs on decimal
        sign = rng.choice([b"", b"+", b"-"])
        return sign + b"0" * rng.randint(1, 5) + str(rng.randint(0, 99999)).encode()
    if shape < 0.9:
        return rng.choice(BOUNDS)
    # Tokens of 31, 32 and 33 bytes: leading zeros in front of a small number. A
    # 33-byte token is cut after 32 bytes, and its last byte begins the next one.
    length = rng.choice([31, 32, 33])
    tail = str(rng.randint(0, 99)).encode()
    sign = rng.choice([b"", b"-"])
    return sign + b"0" * (length - len(tail) - len(sign)) + tail


def bad_number(rng):
    if rng.random() < 0.6:
        return rng.choice(MALFORMED)
    if rng.random() < 0.5:
        return rng.choice(PAST_BOUNDS)
    return rng.choice([b"1", b"-", b"$"]) + b"Z" * rng.randint(31, 40)  # long and bad


class Writer:
    """Lines joined by line ends of the roster's kind, with a byte 26 now and then."""

    def __init__(self, rng):
        self.rng = rng
        self.out = bytearray()
        kind = rng.random()
        self.ends = ([b"\r\n"] if kind < 0.5 else [b"\n"] if kind < 0.8 else
                     [b"\r\n", b"\n"] if kind < 0.9 else [b"\r\n"] * 20 + [b"\r"]
                     if kind < 0.97 else [b"\r"])

    def end(self):
        return self.rng.choice(self.ends)

    def line(self, text):
        self.out += text + self.end()

    def blank_lines(self):
        """Blank lines before a number: empty, or blanks and controls alone."""
        for _ in range(self.rng.choice([0, 0, 0, 0, 1, 2])):
            self.line(self.rng.choice([b"", b" ", b"\t", b" \t \x0b\x0c", b"\x00 \x1f"]))


def grades_lines(rng, numbers):
    """The grades, five or more, on one line or spread over several, blanks between."""
    lines, current = [], []
    for i, n in enumerate(numbers):
        current.append(n)
        if i < 4 and rng.random() < 0.1:  # what follows the fifth stays on its line
            lines.append(current)
            current = []
    lines.append(current)
    return [rng.choice([b" ", b" ", b"\t", b"  "]).join(part) for part in lines]


def plain_number(rng):
    """One or two digits: what nearly every number of a real roster looks like."""
    return str(rng.choice([rng.randint(1, 5), rng.randint(0, 99)])).encode()


def student(rng, w, bad):
    """One student's lines; bad says which number (0 to 6) is malformed, or None.
    Half the students are written as real rosters are: plain numbers, one space
    between grades, nothing after them."""
    plain = rng.random() < 0.5
    w.line(full_name(rng))
    numbers = [bad_number(rng) if bad == i else plain_number(rng) if plain else number(rng)
               for i in range(7)]
    for i in (0, 1):  # the course and the group, now and then with text behind
        w.blank_lines()
        behind = b"" if plain else rng.choice([b"", b"", b"", b" courses", b" 7 8", b"\tx", b" ,"])
        w.line(numbers[i] + behind)
    w.blank_lines()
    grades = numbers[2:]
    if plain:
        w.line(b" ".join(grades))
        return
    if rng.random() < 0.1:
        grades += [number(rng)]  # a sixth number is skipped
    if rng.random() < 0.05:
        grades += [b"junk"]
    for line in grades_lines(rng, grades):
        w.line(line)


def student_on_block_edge(rng, w, bad):
    """A student one of whose line ends falls on a block edge: its CR or LF as the
    last byte of one block or the first of the next, or its CR LF split across
    two. The full-name line is lengthened to put it there."""
    start = len(w.out)
    student(rng, w, bad)
    name_end = next(i for i in range(start, len(w.out) + 1)
                    if i == len(w.out) or w.out[i] in b"\r\n")
    ends = [i for i in range(name_end, len(w.out)) if w.out[i] in b"\r\n"]
    target = rng.choice(ends)
    pad = (rng.choice([BLOCK - 2, BLOCK - 1, 0]) - target) % BLOCK
    filler = bytes(rng.choice(LATIN + b" ") for _ in range(pad))
    w.out[name_end:name_end] = filler


def roster(rng):
    """The bytes of one input.txt."""
    shape = rng.random()
    if shape < 0.01:
        return b""
    if shape < 0.015:
        return b"\x1a" + b"A B C\r\n1\r\n2\r\n3 3 3 3 3\r\n"
    w = Writer(rng)
    if rng.random() < 0.03:
        w.out += b"\xef\xbb\xbf"  # a UTF-8 byte-order mark
    students = rng.randint(1, 12)
    bad_student = rng.randrange(students) if rng.random() < 0.15 else None
    for i in range(students):
        bad = rng.randrange(7) if i == bad_student else None
        if rng.random() < 0.2:
            student_on_block_edge(rng, w, bad)
        else:
            student(rng, w, bad)
    data = w.out
    if rng.random() < 0.15:
        data = data.rstrip(b"\r\n")  # no line end after the last grade
    if rng.random() < 0.05:
        data += w.end() * rng.randint(1, 3)  # empty lines make one more record
    if rng.random() < 0.08 and data:  # a byte 26 anywhere ends the file there
        at = rng.randrange(len(data))
        data = data[:at] + b"\x1a" + data[at:]
    elif rng.random() < 0.04 and data:  # a byte 26 in place of a space
        spaces = [i for i, b in enumerate(data) if b == 32]
        if spaces:
            at = rng.choice(spaces)
            data = data[:at] + b"\x1a" + data[at + 1:]
    elif rng.random() < 0.04 and data:  # a line end or a blank anywhere
        at = rng.randrange(len(data))
        data = data[:at] + rng.choice([b"\r", b"\n", b"\r\n", b" "]) + data[at:]
    return bytes(data)


def missing_grades(rng):
    """A roster of plain students, one of which lacks grades at the end of its grades
    line, with empty lines (or lines of spaces) between it and the next student: the
    bytes, and the bytes once the missing grades are added."""
    end = rng.choice([b"\r\n", b"\n"])

    def name():
        return b" ".join(bytes(rng.choice(CYRILLIC) for _ in range(rng.randint(2, 12)))
                         for _ in range(3))

    def plain(grades):
        return (name() + end + plain_number(rng) + end + plain_number(rng) + end +
                b" ".join(plain_number(rng) for _ in range(grades)) + end)

    before = b"".join(plain(5) for _ in range(rng.randint(0, 3)))
    kept = rng.randint(1, 4)
    lacking = plain(kept)
    added = lacking[:-len(end)] + b"".join(b" " + plain_number(rng) for _ in range(5 - kept)) + end
    empty = b"".join(b" " * rng.choice([0, 0, 1, 3]) + end for _ in range(rng.randint(1, 3)))
    after = b"".join(plain(5) for _ in range(rng.randint(1, 3)))
    return before + lacking + empty + after, before + added + empty + after


def rosters(seed, count):
    """count rosters for this seed, each from its own generator (so a roster does not
    depend on how many came before it)."""
    for index in range(count):
        yield roster(random.Random("%s-%d" % (seed, index)))


def write_rosters(seed, count, directory):
    """DIR/NNNN/input.txt for each roster; returns the directories in order."""
    made = []
    for index, data in enumerate(rosters(seed, count)):
        path = os.path.join(directory, "%04d" % index)
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "input.txt"), "wb") as f:
            f.write(data)
        made.append(path)
    return made


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: python3 roster_gen.py SEED COUNT DIR")
    write_rosters(sys.argv[1], int(sys.argv[2]), sys.argv[3])
