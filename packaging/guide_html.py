#!/usr/bin/env python3
"""Makes a user guide's HTML page from its Markdown, for the packages: one page that
opens by a double click in any browser, with nothing to fetch, the same bytes for the
same Markdown on every machine.

    guide_html.py SOURCE.md TARGET.html

Python-Markdown (Debian's python3-markdown) renders the text, its tables and fenced
blocks. A heading's anchor is made as the Markdown is shown online (lower case,
punctuation dropped, spaces made hyphens, letters of any script kept), so that the
guides' links to their own sections lead to the same place in both forms; a link
to another guide, NAME.md, leads to its page, NAME.html. The lines of a code block
wrap where the page is too narrow for them, on screen and in print, each under its
own start. The comments that mark
passages for the tools (<!-- shared: ... -->, <!-- checked: ... -->) are left out.
The page's language is the guide's: user-guide.ru.md is Russian, the others English.
"""

import html
import os
import re
import sys

STYLE = """
body { margin: 0; background: #fff; color: #1b1b1b;
       font: 16px/1.5 "Segoe UI", system-ui, -apple-system, "Noto Sans", Arial, sans-serif; }
main { max-width: 52em; margin: 0 auto; padding: 1em 1.5em 3em; }
h1 { font-size: 1.9em; border-bottom: 2px solid #ccd; padding-bottom: .2em; }
h2 { font-size: 1.45em; margin-top: 2em; border-bottom: 1px solid #dde; }
h3 { font-size: 1.15em; margin-top: 1.6em; }
a { color: #0b57b0; }
code, pre { font-family: Consolas, "DejaVu Sans Mono", "Liberation Mono", monospace;
            font-size: .92em; }
code { background: #f0f1f4; padding: .1em .3em; border-radius: 3px; }
p code, li code { white-space: nowrap; }
pre { background: #f0f1f4; padding: .8em 1em; border-radius: 4px; line-height: 1.35;
      white-space: pre-wrap; overflow-wrap: anywhere; }
pre code { background: none; padding: 0; }
pre .line { display: block; min-height: 1.35em; padding-left: 2em; text-indent: -2em; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #c8cad0; padding: .3em .6em; vertical-align: top; text-align: left; }
th { background: #eceef3; }
td code { white-space: pre-wrap; overflow-wrap: anywhere; }
@media print { main { max-width: none; padding: 0; } a { color: inherit; }
               pre { break-inside: avoid; } }
"""

# Lines that only mark a passage for the tools.
MARKER = re.compile(r"^<!--.*-->\n", re.M)
# The text of a code block, as Python-Markdown writes it.
CODE_BLOCK = re.compile(r"(<pre><code[^>]*>)(.*?)(</code></pre>)", re.S)
# A relative link to another guide, "](NAME.md" or "](NAME.md#anchor".
GUIDE_LINK = re.compile(r"\]\(([\w.-]+)\.md(#[^)]*)?\)")


def slug(heading):
    """The anchor of a heading, as the guides' links name it."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def wrapped_lines(block):
    """A code block whose lines each wrap on their own, the part that does not fit
    indented under the line's start (the stylesheet's "line"), so that a long line
    of an example reads whole on any screen and on paper."""
    lines = block.group(2).rstrip("\n").split("\n")
    spans = "".join(f'<span class="line">{line}</span>' for line in lines)
    return block.group(1) + spans + block.group(3)


def language(source):
    return "ru" if source.endswith(".ru.md") else "en"


def page(text, lang):
    """The whole HTML page of the Markdown text."""
    import markdown  # here, so that slug() serves where Python-Markdown is not installed
    from markdown.extensions.toc import TocExtension

    text = MARKER.sub("", text)
    text = GUIDE_LINK.sub(lambda m: "](%s.html%s)" % (m.group(1), m.group(2) or ""), text)
    body = markdown.markdown(
        text, output_format="html",
        extensions=["tables", "fenced_code", TocExtension(slugify=lambda value, _: slug(value))])
    body = CODE_BLOCK.sub(wrapped_lines, body)
    title = re.search(r"^# (.+)$", text, re.M).group(1)
    return (f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n"
            f"<body>\n<main>\n{body}\n</main>\n</body>\n</html>\n")


def main():
    source, target = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    made = page(text, language(source))
    # Written whole into a new file and renamed over the target, so that an
    # interrupted build leaves no half page for the next one to take as made.
    with open(target + ".new", "w", encoding="utf-8", newline="\n") as f:
        f.write(made)
    os.replace(target + ".new", target)


if __name__ == "__main__":
    main()
