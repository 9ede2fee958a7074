#!/usr/bin/env python3
"""Packs the staged program folder into the MSI, the same bytes on every run.

Usage: pack_msi.py FOLDER OUT.wxs OUT.msi --strip TOOL --wixl TOOL
                   --msibuild TOOL --faketime TOOL --source-dir DIR
                   --product NAME --manufacturer NAME -- MAKE_WXS_ARGUMENTS...

FOLDER is a copy made for the package (cmake --install into a staging
folder): its programs and DLLs are stripped in place (strip writes
SOURCE_DATE_EPOCH, by default the time of the source's last commit, into
their PE headers), every file's time is set to it, and make_wxs.py writes the
WiX source OUT.wxs. wixl (msitools 0.101) writes the time it runs into the
summary information and a random package code; so it runs with its clock
stopped at the epoch (faketime), and msibuild then writes the derived
package code.
"""

import argparse
import datetime
import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent


def strip_binaries(folder, strip):
    # Debug information is most of the size of MinGW's and Qt's DLLs; the
    # unstripped files stay where the build found them.
    for path in sorted(folder.rglob("*")):
        if path.is_file() and path.suffix.lower() in (".exe", ".dll"):
            subprocess.run([strip, "--strip-unneeded", str(path)], check=True)


def set_times(folder, epoch):
    # The cabinet records each file's time.
    for path in sorted(folder.rglob("*"), reverse=True):
        os.utime(path, (epoch, epoch), follow_symlinks=False)
    os.utime(folder, (epoch, epoch))


def source_date_epoch(source):
    given = os.environ.get("SOURCE_DATE_EPOCH", "")
    if given:
        if not given.isdigit():
            raise SystemExit(f"SOURCE_DATE_EPOCH is not a number of seconds: {given}")
        return int(given)
    result = subprocess.run(["git", "-C", str(source), "log", "-1", "--format=%ct"],
                            capture_output=True, text=True)
    if result.returncode != 0 or not result.stdout.strip().isdigit():
        raise SystemExit("no SOURCE_DATE_EPOCH and no commit to take it from")
    return int(result.stdout.strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("wxs", type=pathlib.Path)
    parser.add_argument("msi", type=pathlib.Path)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--wixl", required=True)
    parser.add_argument("--msibuild", required=True)
    parser.add_argument("--faketime", required=True)
    parser.add_argument("--source-dir", required=True, type=pathlib.Path)
    parser.add_argument("--product", required=True)
    parser.add_argument("--manufacturer", required=True)
    # What follows "--" is make_wxs.py's.
    own = sys.argv[1:]
    rest = []
    if "--" in own:
        rest = own[own.index("--") + 1:]
        own = own[:own.index("--")]
    args = parser.parse_args(own)

    epoch = source_date_epoch(args.source_dir)
    # strip writes the time it runs into each PE header unless told this.
    os.environ["SOURCE_DATE_EPOCH"] = str(epoch)
    strip_binaries(args.folder, args.strip)
    set_times(args.folder, epoch)

    wxs = args.wxs
    code_file = wxs.with_suffix(".package-code")
    subprocess.run([sys.executable, str(HERE / "make_wxs.py"), str(args.folder), str(wxs),
                    "--product", args.product, "--manufacturer", args.manufacturer,
                    "--package-code-file", str(code_file), *rest], check=True)
    package_code = "{" + code_file.read_text(encoding="ascii").strip() + "}"

    # A stopped clock (no "@"), in UTC: the summary information's FILETIMEs
    # and the cabinet's local DOS times then come out the same on every run.
    environment = dict(os.environ, TZ="UTC")
    stamp = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime(
        "%Y-%m-%d %H:%M:%S")
    clock = [args.faketime, "-f", stamp]
    args.msi.unlink(missing_ok=True)
    # wixl reads the sources relative to the folder of the WiX source.
    subprocess.run([*clock, args.wixl, "--arch", "x64", "--output", str(args.msi.resolve()),
                    wxs.name], check=True, cwd=wxs.parent, env=environment)
    # Subject, author, template (platform; the product's language) and
    # package code.
    subprocess.run([*clock, args.msibuild, str(args.msi), "-s", args.product, args.manufacturer,
                    "x64;1031", package_code], check=True, env=environment)


if __name__ == "__main__":
    main()
