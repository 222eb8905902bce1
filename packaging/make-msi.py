#!/usr/bin/env python3
"""Makes roster's Windows Installer package from files already built: wixl builds it
from packaging/roster.wxs.in, msibuild adds what wixl cannot write (the system PATH
entry, the texts in Russian, the conditions that choose a text's language, the
minimized windows), and the times that the package holds are set to the release
time, so that the same files, version and time always give the same bytes.

    make-msi.py --output FILE.msi --version V --epoch SECONDS --upgrade-code GUID
        --manufacturer TEXT --description TEXT --texts TEXTS.json FILE...

Every FILE goes into the install folder. TEXTS.json (packaging/msi-texts.json) holds
what the package says in each language: the Start menu's folder of the entries, and
the entries, each a target FILE, its arguments, its working folder, whether its
window shows minimized and its name in each language; and the message that refuses
an earlier version over a later one.
English is the language of every Windows that the conditions of "languages" (Windows
Installer conditions, such as "SystemLanguageID = 1049") leave to it. Run by CPack
(cmake/windows-msi.cmake) on the files of the staged install.

Each entry in each language is a component of its own whose condition is that
language's, holding that one shortcut: Windows Installer installs the one whose
condition holds on the machine, and removes it with the product. To add an entry,
add it to "start_menu" with a name in every language.
"""

import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import uuid

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "roster.wxs.in")

# Every GUID but the upgrade code is derived from it (name-based, SHA-1), so that
# nothing is drawn at random: the product code from the version, so that each
# version is a product of its own that replaces the one before (a major upgrade);
# the package code from the version and the release time, since no two different
# packages may share one; a component's GUID from its file's name only, since a
# component keeps its GUID as long as it installs the same file to the same place.
def derived_guid(upgrade_code, name):
    return str(uuid.uuid5(uuid.UUID(upgrade_code), name)).upper()


def product_code(upgrade_code, version):
    """The product code of a version, which the user guides give for its removal."""
    return derived_guid(upgrade_code.upper(), f"product {version}")


# The system PATH, with the install folder appended ("[~];" keeps what was there):
# '=' sets it on install, '-' takes the folder off again on removal, '*' makes it the
# machine's variable rather than the user's.
ENVIRONMENT = [
    "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, "
    "`Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, "
    "`Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)",
    "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) "
    "VALUES ('PATH', '=-*PATH', '[~];[INSTALLDIR]', 'PathEntry')",
    # The actions that apply the table, at the places the standard sequence has them.
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
    "VALUES ('RemoveEnvironmentStrings', 3300)",
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) "
    "VALUES ('WriteEnvironmentStrings', 5200)",
]

# A shortcut's window: SW_SHOWMINNOACTIVE, so that the console of a program that only
# opens a document does not flash up in front (wixl writes no ShowCmd).
SHOW_MINIMIZED = 7

SUMMARY = "\x05SummaryInformation"
TIME_PROPERTIES = (11, 12, 13)  # last printed, created, last saved
VT_FILETIME = 64


def filetime(epoch):
    """Seconds since 1970 as a FILETIME: 100 ns ticks since 1601, UTC."""
    return (epoch + 11644473600) * 10_000_000


def set_summary_times(msi, epoch):
    """Sets every time of the summary information to `epoch`, in place. wixl writes
    the present time there and no tool of msitools sets it."""
    import olefile  # here, so that the codes can be derived where olefile is not installed

    ole = olefile.OleFileIO(msi, write_mode=True)
    try:
        data = bytearray(ole.openstream(SUMMARY).read())
        # A property set: a 28-byte header with the count of sections, then per
        # section its format id and offset; a section: its size, the count of its
        # properties, and an id and an offset for each, from the section's start.
        (section,) = struct.unpack_from("<I", data, 28 + 16)
        (count,) = struct.unpack_from("<I", data, section + 4)
        for i in range(count):
            ident, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
            (kind,) = struct.unpack_from("<I", data, section + offset)
            if ident in TIME_PROPERTIES and kind == VT_FILETIME:
                struct.pack_into("<Q", data, section + offset + 4, filetime(epoch))
        ole.write_stream(SUMMARY, bytes(data))
    finally:
        ole.close()


def identifier(name):
    return re.sub(r"[^A-Za-z0-9_.]", "_", name)  # an identifier has no '-'


def components(files, upgrade_code):
    """The wxs lines of one component per file, and of the feature's references."""
    parts, refs = [], []
    for name in files:
        guid = derived_guid(upgrade_code, "component " + name)
        ident = identifier(name)
        parts.append(f'          <Component Id="{ident}" Guid="{guid}" Win64="yes">\n'
                     f'            <File Id="{ident}" Name="{name}" Source="{name}" KeyPath="yes"/>\n'
                     f'          </Component>')
        refs.append(f'      <ComponentRef Id="{ident}"/>')
    return parts, refs


def conditions(texts):
    """Each language's condition: the ones given, and English where none holds."""
    given = texts["languages"]
    others = " OR ".join(f"({condition})" for condition in given.values())
    return {"en": f"NOT ({others})" if given else "", **given}


def installed_when(condition):
    """A component's condition for a language: that language's, and any removal of
    the product, so that the entry goes with it whatever the machine's language is
    then (Windows Installer leaves a component whose condition fails in place)."""
    return f'({condition}) OR REMOVE~="ALL"'


def sql(text):
    return text.replace("'", "''")


def start_menu(texts, files, upgrade_code):
    """The Start menu's entries: wxs lines of a component per entry and language, the
    feature's references, and the queries that give each its name and condition
    (wixl takes no condition and no name beyond ASCII) and its window."""
    parts, refs, queries = [], [], []
    for entry in texts["start_menu"]:
        if entry["target"] not in files:
            raise SystemExit(f"the Start menu entry's target {entry['target']} is no FILE")
        for language, condition in conditions(texts).items():
            ident = f"StartMenu{entry['id']}_{language}"
            guid = derived_guid(upgrade_code, f"start menu {entry['id']} {language}")
            # A long name alone is no valid file name in the Shortcut table: an 8.3
            # name comes first.
            short = f"{entry['id'][:6]}{language[:2]}.LNK".upper()
            # The component's key is the install folder, as the PATH entry's is.
            parts.append(
                f'          <Component Id="{ident}" Guid="{guid}" Win64="yes">\n'
                f'            <Shortcut Id="{ident}" Directory="StartMenuFolder" Name="{short}" '
                f'Target="[#{identifier(entry["target"])}]" Arguments="{entry["arguments"]}" '
                f'WorkingDirectory="{entry["working_folder"]}"/>\n'
                f'            <CreateFolder/>\n'
                f'          </Component>')
            refs.append(f'      <ComponentRef Id="{ident}"/>')
            name = f"{short}|{entry['names'][language]}"
            queries.append(f"UPDATE `Shortcut` SET `Name` = '{sql(name)}' "
                           f"WHERE `Shortcut` = '{ident}'")
            queries.append(f"UPDATE `Component` SET `Condition` = '{sql(installed_when(condition))}' "
                           f"WHERE `Component` = '{ident}'")
            if entry["minimized"]:
                queries.append(f"UPDATE `Shortcut` SET `ShowCmd` = {SHOW_MINIMIZED} "
                               f"WHERE `Shortcut` = '{ident}'")
    return parts, refs, queries


# The condition under which wixl's launch condition lets an install go on.
NO_DOWNGRADE = "NOT WIX_DOWNGRADE_DETECTED"


def downgrade_messages(texts):
    """The queries that put the refusal of an earlier version over a later one in
    each language: one launch condition per language, which fails only where that
    language's condition holds."""
    queries = [f"DELETE FROM `LaunchCondition` WHERE `Condition` = '{NO_DOWNGRADE}'"]
    for language, condition in conditions(texts).items():
        queries.append("INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES "
                       f"('{sql(f'{NO_DOWNGRADE} OR NOT ({condition})')}', "
                       f"'{sql(texts['downgrade_message'][language])}')")
    return queries


# The database's code page: its texts in Russian are Windows-1251 (Windows Installer
# takes a package's strings in one code page, and wixl writes none).
CODE_PAGE = "\r\n\r\n1251\t_ForceCodepage\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--upgrade-code", required=True)
    parser.add_argument("--manufacturer", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    code = args.upgrade_code.upper()
    package_code = derived_guid(code, f"package {args.version} {args.epoch}")
    with tempfile.TemporaryDirectory(prefix="roster-msi-") as work:
        # The cabinet takes each file's time: the release time, whatever the copy's.
        names = []
        for file in args.files:
            name = os.path.basename(file)
            shutil.copyfile(file, os.path.join(work, name))
            os.utime(os.path.join(work, name), (args.epoch, args.epoch))
            names.append(name)
        with open(args.texts, encoding="utf-8") as f:
            texts = json.load(f)
        parts, refs = components(names, code)
        entries, entry_refs, entry_queries = start_menu(texts, names, code)
        parts, refs = "\n".join(parts + entries), "\n".join(refs + entry_refs)
        with open(TEMPLATE, encoding="utf-8") as f:
            source = f.read()
        for key, value in {"PRODUCT_CODE": product_code(code, args.version),
                           "UPGRADE_CODE": code, "VERSION": args.version,
                           "MANUFACTURER": args.manufacturer, "DESCRIPTION": args.description,
                           "PATH_COMPONENT_GUID": derived_guid(code, "component PATH"),
                           "START_MENU_FOLDER": texts["start_menu_folder"],
                           "START_MENU_FOLDER_GUID": derived_guid(code, "component start menu"),
                           "COMPONENTS": parts, "COMPONENT_REFS": refs}.items():
            source = source.replace(f"@{key}@", value)
        with open(os.path.join(work, "roster.wxs"), "w", encoding="utf-8") as f:
            f.write(source)
        msi = os.path.join(work, "roster.msi")
        # The cabinet's times are local times: UTC, whatever the machine's zone.
        env = dict(os.environ, TZ="UTC")
        subprocess.run(["wixl", "--arch", "x64", "--output", msi, "roster.wxs"], cwd=work,
                       env=env, check=True)
        with open(os.path.join(work, "_ForceCodepage.idt"), "w", newline="") as f:
            f.write(CODE_PAGE)
        subprocess.run(["msibuild", msi, "-i", os.path.join(work, "_ForceCodepage.idt")],
                       env=env, check=True)
        queries = ENVIRONMENT + entry_queries + downgrade_messages(texts)
        subprocess.run(["msibuild", msi] + [arg for query in queries for arg in ("-q", query)],
                       env=env, check=True)
        subprocess.run(["msibuild", msi, "-s", "roster", args.manufacturer, "x64;1033",
                        "{" + package_code + "}"], env=env, check=True)
        set_summary_times(msi, args.epoch)
        shutil.copyfile(msi, args.output)


if __name__ == "__main__":
    main()
