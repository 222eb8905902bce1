"""roster-check's messages as the tests read them, so that a test names a message and its
arguments and never copies a sentence: each message is declared once, in a messages.h
of src/check/ (Name = English("...") or EnglishPlural("...", "...") with the kinds of
its arguments), and translated in po/LANGUAGE.po. say() puts one into words in a
language as the program does: the catalogue's form for the count, the quotation marks
of the language with those marks escaped inside, a code point with its Unicode name in
English only, another message in the same language.

    say("en", "CourseNotANumber", 1, "второй")
    line("ru", "input.txt", "2:1", "error", "CourseNotANumber", 1, "второй")
    Said("Errors", 2)   # a message given as the argument of another
"""

import glob
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LANGUAGES = ("en", "ru")
# Each language's Plural-Forms, as po/LANGUAGE.po's header gives it, and its rule.
PLURAL_RULES = {
    "ru": ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
           "(n%100<10 || n%100>=20) ? 1 : 2);",
           lambda n: 0 if n % 10 == 1 and n % 100 != 11 else
           1 if 2 <= n % 10 <= 4 and (n % 100 < 10 or n % 100 >= 20) else 2),
}
_DIRECTIVE = re.compile(r"%(?:(\d+)\$)?([sd])|%%")
_LITERAL = r'"(?:[^"\\]|\\.)*"'
_DECLARED = re.compile(r"inline constexpr (Pattern|Plural)<([^;=]*?)>\s+(\w+)\s*=\s*"
                       r"English(?:Plural)?\(\s*(?://[^\n]*\n\s*)*"  # a comment for the translator
                       r"((?:" + _LITERAL + r"\s*,?\s*)+)\);", re.S)


def _c_string(literal):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                  literal[1:-1])


class Message:
    def __init__(self, name, kinds, english, plural, counted_by):
        self.name, self.kinds, self.english, self.plural = name, kinds, english, plural
        self.counted_by = counted_by  # from 1, for a message with plural forms


def _messages():
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "check", "*", "messages.h"))):
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for kind, arguments, name, literals in _DECLARED.findall(source):
            strings = re.findall(_LITERAL, literals)
            # Literals side by side are one string; a comma between them starts the next.
            texts, current = [], ""
            for piece in re.split(r'("(?:[^"\\]|\\.)*")', literals):
                if piece.startswith('"'):
                    current += _c_string(piece)
                elif "," in piece:
                    texts.append(current)
                    current = ""
            texts.append(current)
            assert strings, name
            kinds = [k.strip() for k in arguments.split(",") if k.strip()]
            counted_by = None
            if kind == "Plural":
                counted_by = int(kinds.pop(0))
            assert name not in found, "two messages named " + name
            found[name] = Message(name, kinds, texts[0], texts[1] if len(texts) > 1 else None,
                                  counted_by)
    return found


def _catalogue(language):
    """{English: [forms]} of po/LANGUAGE.po, and its plural rule."""
    with open(os.path.join(ROOT, "po", language + ".po"), encoding="utf-8") as f:
        text = f.read()
    header, rule = PLURAL_RULES[language]
    assert header in text.replace('"\n"', ""), "the plural rule of %s.po is not the tests'" % language
    entries = {}
    for block in text.split("\n\n"):
        if block.startswith("#~"):
            continue
        def joined(key):
            m = re.search(r"^" + key + r" ((?:\".*\"\n?)+)", block, re.M)
            return None if m is None else "".join(_c_string(s) for s in
                                                   re.findall(r'"(?:[^"\\]|\\.)*"', m.group(1)))
        english = joined("msgid")
        if not english:
            continue
        forms = [joined(r"msgstr\[%d\]" % i) for i in range(4)]
        forms = [f for f in forms if f is not None] or [joined("msgstr")]
        entries[english] = forms
    return entries, rule


def _unicode_names():
    """The Unicode names that roster-check gives characters, from its own table."""
    with open(os.path.join(ROOT, "src", "check", "text", "characters.cpp"), encoding="utf-8") as f:
        return {int(code, 16): name for code, name in
                re.findall(r'\{0x([0-9A-F]+), "([A-Z0-9 -]+)", -?\d+\}', f.read())}


MESSAGES = _messages()
CATALOGUES = {language: _catalogue(language) for language in LANGUAGES if language != "en"}
UNICODE_NAMES = _unicode_names()


class Said:
    """A message given as another's argument, put into words in that one's language."""
    def __init__(self, name, *arguments):
        self.name, self.arguments = name, arguments

    def words(self, language):
        return say(language, self.name, *self.arguments)


class Line:
    """A finding given whole as another's argument: FILE:WHERE: SEVERITY: TEXT."""
    def __init__(self, file, where, severity, name, *arguments):
        self.file, self.where, self.severity = file, where, severity
        self.said = Said(name, *arguments)

    def words(self, language):
        return line(language, self.file, self.where, self.severity, self.said.name,
                    *self.said.arguments)


def pattern(language, name, count=None):
    """The pattern of a message in a language, in the form for count."""
    message = MESSAGES[name]
    english = message.english if message.plural is None or count == 1 else message.plural
    if language == "en":
        return english
    entries, rule = CATALOGUES[language]
    forms = entries.get(message.english)
    if forms is None:
        return english
    return forms[rule(count)] if message.plural is not None else forms[0]


def quoted(language, shown):
    """Text between the quotation marks of the language, each mark escaped inside."""
    open_mark, close_mark = pattern(language, "QuotationMarks").split("%s")
    out, i = "", 0
    while i < len(shown):
        mark = next((m for m in (open_mark, close_mark) if m and shown.startswith(m, i)), None)
        if mark is None:
            out += shown[i]
            i += 1
        else:
            out += "\\" + mark if len(mark) == 1 and ord(mark) < 0x80 else "\\u%04X" % ord(mark)
            i += len(mark)
    return open_mark + out + close_mark


def code_point(language, character):
    code = "U+%04X" % character
    name = UNICODE_NAMES.get(character)
    return code + " " + name if language == "en" and name else code


def _argument(language, kind, value):
    if kind == "Number":
        return str(value)
    if kind == "Quote":
        return quoted(language, value)
    if kind == "Code":
        return code_point(language, value)
    if isinstance(value, (Said, Line)):
        return value.words(language)
    return value  # a Text, a command line


def say(language, name, *arguments):
    """The message in words in language ("en" or "ru"), as roster-check says it."""
    message = MESSAGES[name]
    assert len(arguments) == len(message.kinds), "%s takes %s" % (name, message.kinds)
    count = arguments[message.counted_by - 1] if message.counted_by else None
    shown = [_argument(language, kind, value) for kind, value in zip(message.kinds, arguments)]
    at = iter(range(len(shown)))
    return _DIRECTIVE.sub(lambda m: "%" if m.group(0) == "%%" else
                          shown[int(m.group(1)) - 1 if m.group(1) else next(at)],
                          pattern(language, name, count))


def shaped(language, *names):
    """A regular expression that finds any of the messages named in a text, in any of
    its forms and with any arguments: for a test that knows which message, not its
    arguments."""
    patterns = []
    for name in names:
        message = MESSAGES[name]
        counts = (1, 2, 5) if message.plural is not None else (None,)
        patterns += [pattern(language, name, count) for count in counts]
    def shape(form):
        at, pieces = 0, []
        for m in _DIRECTIVE.finditer(form):
            pieces += [re.escape(form[at:m.start()]), "%" if m.group(0) == "%%" else ".*?"]
            at = m.end()
        return "".join(pieces) + re.escape(form[at:])
    return re.compile("|".join(shape(form) for form in dict.fromkeys(patterns)))


SEVERITIES = {"error": "ErrorWord", "warning": "WarningWord", "note": "NoteWord"}


def line(language, file, where, severity, name, *arguments):
    """A finding's line: FILE:WHERE: SEVERITY: TEXT, or FILE: SEVERITY: TEXT without where."""
    head = file + (":" + where if where else "")
    return "%s: %s: %s" % (head, say(language, SEVERITIES[severity]),
                           say(language, name, *arguments))
