"""The console commands that the user guides give, for cmd and for PowerShell, as each
shell reads them.

A guide gives commands in code blocks of labelled groups, a label alone on a line
and the commands under it, indented further:

    cmd:
        roster-check && roster
    PowerShell:
        .\\roster-check; if ($LASTEXITCODE -eq 0) { .\\roster }

("cmd and PowerShell:", in Russian "cmd и PowerShell:", labels a group that both shells
take as it is). blocks()
finds them. No PowerShell runs here: powershell_faults() holds each PowerShell form
to the rules of Windows PowerShell 5.1 that tell it apart from cmd, and
PowerShell.run() carries a form out the way PowerShell parses it, statement by
statement, through a system that runs the programs (under Wine, in the Windows
tests). A form that it does not know is refused, so that a new kind of command in a
guide needs a test that knows it.
"""

import re

LABELS = {"cmd:": ("cmd",), "PowerShell:": ("powershell",),
          "cmd and PowerShell:": ("cmd", "powershell"), "cmd и PowerShell:": ("cmd", "powershell")}


def code_blocks(text):
    """The code blocks of a Markdown text, fenced or indented, each dedented."""
    found = [block for block in re.findall(r"^```[a-z]*\n(.*?)^```", text, re.M | re.S)]
    outside = re.sub(r"^```.*?^```", "", text, flags=re.M | re.S)
    for block in re.findall(r"(?:^\n)((?:(?: {4}.*)?\n)+)", outside, re.M):
        lines = [line[4:] for line in block.rstrip("\n").splitlines()]
        found.append("\n".join(lines) + "\n")
    return found


def groups(block):
    """A block's labelled groups: [(shells, [command, ...])], or [] when it has none."""
    found, current = [], None
    for line in block.splitlines():
        if line in LABELS:
            current = (LABELS[line], [])
            found.append(current)
        elif current is not None and line.startswith(" ") and line.strip():
            current[1].append(line.strip())
        elif line.strip():
            current = None
    return found


def blocks(text):
    """Every block of commands of a guide: {shell: [command, ...]} each."""
    found = []
    for block in code_blocks(text):
        forms = {}
        for shells, commands in groups(block):
            for shell in shells:
                forms.setdefault(shell, []).extend(commands)
        if forms:
            found.append(forms)
    return found


# PowerShell's tokens in command mode: a string in double or single quotes, a script
# block, a parenthesized expression, or a bare word.
TOKEN = re.compile(r'"(?:[^"`]|`.)*"|\'[^\']*\'|\{.*\}|\(.*?\)|[^\s;]+')


def statements(line):
    """A PowerShell line cut at its statement separators, outside quotes and blocks."""
    parts, depth, quote, current = [], 0, None, ""
    for char in line:
        if quote:
            quote = None if char == quote else quote
        elif char in "\"'":
            quote = char
        elif char == "{":
            depth += 1
        elif char == "}":
            depth -= 1
        elif char == ";" and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        current += char
    parts.append(current.strip())
    return [part for part in parts if part]


def unquoted_text(statement):
    """The statement with its quoted strings left out."""
    return re.sub(r'"[^"]*"|\'[^\']*\'', '""', statement)


def powershell_faults(line, programs=("roster", "roster-check")):
    """What Windows PowerShell 5.1 would do otherwise than the guide means, for one
    PowerShell line: [] when nothing."""
    faults = []
    bare = unquoted_text(line)
    if "&&" in bare or "||" in bare:
        faults.append("&& and || are no operators in Windows PowerShell 5.1")
    if "<" in bare:
        faults.append("'<' is reserved for future use: a parse error")
    for statement in statements(line):
        if re.search(r"%\w+%", statement) and not statement.startswith("cmd "):
            faults.append("%NAME% is cmd's; PowerShell names a variable $env:NAME")
        if statement.startswith(("if ", "if(")):
            block = re.search(r"\{(.*)\}", statement)
            faults += powershell_faults(block.group(1).strip(), programs) if block else [
                "an if without a block"]
            continue
        if any(token.startswith("{") for token in TOKEN.findall(statement)):
            faults.append("braces outside quotes make a script block, whose text lacks "
                          "them: quote a product code")
        first = statement.split()[0]
        if first[0] in "\"'":
            faults.append("a quoted path alone is a string, which PowerShell only "
                          "prints: it needs & in front")
        if first in programs or first in [p + ".exe" for p in programs]:
            faults.append(f"PowerShell does not run {first} from the current folder: "
                          f".\\{first}")
        if ">" in unquoted_text(statement) and first != "cmd":
            faults.append("'>' makes PowerShell re-encode a program's output: let cmd "
                          "write the file")
        if re.search(r"'[^']*\$env:", statement):
            faults.append("$env: is not expanded inside single quotes")
    return faults


class UnknownForm(Exception):
    pass


def words(statement):
    """A command's words as PowerShell passes them to a program: quotes taken off,
    $env:NAME put in within double quotes and bare words."""
    found = []
    for token in TOKEN.findall(statement):
        if token.startswith("'"):
            found.append(token[1:-1])
        else:
            found.append(token.strip('"'))
    return found


def command_line(program, args):
    """The command line that Windows PowerShell 5.1 starts a program with: each word
    that holds a space or a tab in double quotes, the others as they are."""
    return " ".join('"%s"' % w if re.search(r"[ \t]", w) else w for w in [program, *args])


class PowerShell:
    """Carries PowerShell forms out through a system: an object with
    run(command line, cwd) -> (exit code, output), environment(name), copy(source,
    folder) and text(folder, name), where paths are Windows paths."""

    def __init__(self, system, cwd):
        self.system = system
        self.cwd = cwd
        self.last_exit_code = None
        self.output = []  # (statement, exit code or None, output) in order

    def expand(self, word):
        return re.sub(r"\$env:(\w+)", lambda m: self.system.environment(m.group(1)), word)

    def run(self, line):
        for statement in statements(line):
            self.statement(statement)

    def statement(self, statement):
        # A program piped into Out-Null: PowerShell waits for it to end, even for a
        # program with a window of its own, and shows nothing of its output.
        piped = re.fullmatch(r"(.*?)\s*\|\s*Out-Null", statement)
        if piped:
            self.statement(piped.group(1))
            self.output[-1] = (statement, self.last_exit_code, b"")
            return
        condition = re.fullmatch(r"if \(\$LASTEXITCODE -eq (\d+)\) \{(.*)\}", statement)
        if condition:
            if self.last_exit_code == int(condition.group(1)):
                self.run(condition.group(2).strip())
            return
        if statement == "$LASTEXITCODE":
            self.output.append((statement, None, "%d\r\n" % self.last_exit_code))
            return
        parts = [self.expand(word) for word in words(statement)]
        if parts[0] == "&":
            program, args = parts[1], parts[2:]
        elif parts[0].startswith(".\\"):
            # The program of the current folder, by its full name.
            program, args = self.cwd + "\\" + parts[0][2:], parts[1:]
            if "." not in parts[0][2:]:
                program += ".exe"
        elif parts[0] == "cd" and len(parts) == 2:
            self.cwd = parts[1]
            return
        elif parts[0] in ("copy", "Copy-Item") and len(parts) == 3 and parts[2] == ".":
            self.system.copy(parts[1], self.cwd)
            return
        elif parts[0] in ("type", "Get-Content") and len(parts) == 2:
            self.output.append((statement, None, self.system.text(self.cwd, parts[1])))
            return
        elif parts[0] in ("cmd", "msiexec", "certutil"):
            program, args = parts[0], parts[1:]
        else:
            raise UnknownForm(statement)
        code, out = self.system.run(command_line(program, args), self.cwd)
        self.last_exit_code = code
        self.output.append((statement, code, out))
