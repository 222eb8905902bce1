#!/usr/bin/env python3
"""Makes one language's manual page from its template, doc/PAGE.in, which holds every
language: what the languages share (the synopsis, the options' names, the exit
statuses, the files, the examples' commands, the messages that roster prints) is
written once, and the prose of each language in blocks of its own:

    .\\"+en
    English lines
    .\\"+ru
    Russian lines
    .\\"+
    shared lines

A line `.\\"+LANG` starts LANG's block (and ends the block before it), and `.\\"+`
ends it; the marks, comments to groff, are left out of the page.

    manual_page.py TEMPLATE LANGUAGE OUTPUT

Run by cmake/linux-package.cmake when CMake configures; the page still holds the
template's @VARIABLES@, which configure_file fills in.
"""

import os
import re
import sys

MARK = re.compile(r'^\.\\"\+(\w*)$')


def page(template, language):
    """The lines of template that are shared or in language, without the marks."""
    kept, block = [], None
    for line in template.splitlines(keepends=True):
        mark = MARK.match(line.rstrip("\n"))
        if mark:
            block = mark.group(1) or None
        elif block in (None, language):
            kept.append(line)
    return "".join(kept)


def main():
    template, language, output = sys.argv[1:]
    with open(template, encoding="utf-8") as f:
        made = page(f.read(), language)
    with open(output + ".new", "w", encoding="utf-8", newline="\n") as f:
        f.write(made)
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
