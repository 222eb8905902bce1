#!/usr/bin/env python3
"""Makes roster's Windows Installer package from files already built: wixl builds it
from packaging/roster.wxs.in, msibuild adds the system PATH entry that wixl cannot
write and shows the Start menu entry's window minimized, and the times that the
package holds are set to the release time, so that the same files, version and time
always give the same bytes.

    make-msi.py --output FILE.msi --version V --epoch SECONDS --upgrade-code GUID
        --manufacturer TEXT --description TEXT
        --shortcut NAME --shortcut-target FILE --shortcut-arguments TEXT FILE...

Every FILE goes into the install folder; the Start menu entry NAME starts the one
of them named by --shortcut-target with the arguments given. Run by CPack
(cmake/windows-msi.cmake) on the files of the staged install.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import tempfile
import uuid

import olefile

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "roster.wxs.in")

# Every GUID but the upgrade code is derived from it (name-based, SHA-1), so that
# nothing is drawn at random: the product code from the version, so that each
# version is a product of its own that replaces the one before (a major upgrade);
# the package code from the version and the release time, since no two different
# packages may share one; a component's GUID from its file's name only, since a
# component keeps its GUID as long as it installs the same file to the same place.
def derived_guid(upgrade_code, name):
    return str(uuid.uuid5(uuid.UUID(upgrade_code), name)).upper()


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


def components(files, upgrade_code, shortcut):
    """The wxs lines of one component per file, and of the feature's references. The
    component of shortcut["target"] also installs the Start menu entry, which goes
    when the file goes."""
    parts, refs = [], []
    for name in files:
        guid = derived_guid(upgrade_code, "component " + name)
        ident = identifier(name)
        lines = [f'          <Component Id="{ident}" Guid="{guid}" Win64="yes">',
                 f'            <File Id="{ident}" Name="{name}" Source="{name}" KeyPath="yes"/>']
        if name == shortcut["target"]:
            # A long name alone is no valid file name in the Shortcut table: the short
            # one comes first.
            lines.append(f'            <Shortcut Id="StartMenuEntry" Directory="ProgramMenuFolder" '
                         f'Name="ROSTER.LNK|{shortcut["name"]}" Target="[#{ident}]" '
                         f'Arguments="{shortcut["arguments"]}" WorkingDirectory="INSTALLDIR" '
                         f'Advertise="no"/>')
        lines.append("          </Component>")
        parts.append("\n".join(lines))
        refs.append(f'      <ComponentRef Id="{ident}"/>')
    return "\n".join(parts), "\n".join(refs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--upgrade-code", required=True)
    parser.add_argument("--manufacturer", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--shortcut", required=True)
    parser.add_argument("--shortcut-target", required=True)
    parser.add_argument("--shortcut-arguments", required=True)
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
        if args.shortcut_target not in names:
            parser.error(f"the Start menu entry's target {args.shortcut_target} is no FILE")
        shortcut = {"name": args.shortcut, "target": args.shortcut_target,
                    "arguments": args.shortcut_arguments}
        parts, refs = components(names, code, shortcut)
        with open(TEMPLATE, encoding="utf-8") as f:
            source = f.read()
        for key, value in {"PRODUCT_CODE": derived_guid(code, f"product {args.version}"),
                           "UPGRADE_CODE": code, "VERSION": args.version,
                           "MANUFACTURER": args.manufacturer, "DESCRIPTION": args.description,
                           "PATH_COMPONENT_GUID": derived_guid(code, "component PATH"),
                           "COMPONENTS": parts, "COMPONENT_REFS": refs}.items():
            source = source.replace(f"@{key}@", value)
        with open(os.path.join(work, "roster.wxs"), "w", encoding="utf-8") as f:
            f.write(source)
        msi = os.path.join(work, "roster.msi")
        # The cabinet's times are local times: UTC, whatever the machine's zone.
        env = dict(os.environ, TZ="UTC")
        subprocess.run(["wixl", "--arch", "x64", "--output", msi, "roster.wxs"], cwd=work,
                       env=env, check=True)
        show = ("UPDATE `Shortcut` SET `ShowCmd` = %d WHERE `Shortcut` = 'StartMenuEntry'"
                % SHOW_MINIMIZED)
        queries = [arg for query in ENVIRONMENT + [show] for arg in ("-q", query)]
        subprocess.run(["msibuild", msi] + queries, env=env, check=True)
        subprocess.run(["msibuild", msi, "-s", "roster", args.manufacturer, "x64;1033",
                        "{" + package_code + "}"], env=env, check=True)
        set_summary_times(msi, args.epoch)
        shutil.copyfile(msi, args.output)


if __name__ == "__main__":
    main()
