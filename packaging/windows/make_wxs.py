#!/usr/bin/env python3
"""Writes the WiX source of Dravomat's MSI for wixl from the installed folder.

Usage: make_wxs.py FOLDER OUT.wxs --version V --upgrade-code GUID
                   --manufacturer NAME --product NAME --exe NAME --icon ICO
                   --website URL [--package-code-file FILE]

wixl reads the files relative to the folder of OUT.wxs (run it there), so
FOLDER and ICO are written relative to it. Every file of FOLDER becomes one component of the program's folder
(Program Files\\<manufacturer>\\<product>), with a GUID derived from the
upgrade code and its path, so that the same file keeps its component from one
build to the next. The Start-menu shortcut belongs to the program's own
component. Installed per machine; a newer version replaces an older one.

Nothing is random, so that one folder gives one MSI: the product code is
derived from the upgrade code and the version (a new one for each version, as
a major upgrade needs), the package code from those and the contents of the
folder (Windows Installer takes two packages with one package code for the
same). wixl sets no package code of its own choosing, so it is written to
--package-code-file for msibuild.
"""

import argparse
import hashlib
import os
import pathlib
import re
import uuid
from xml.sax.saxutils import quoteattr


def identifier(prefix, relative):
    """A WiX identifier (letters, digits, _ and ., at most 72 characters)."""
    text = re.sub(r"[^A-Za-z0-9_.]", "_", relative)
    digest = uuid.uuid5(uuid.NAMESPACE_URL, relative).hex[:8]
    return f"{prefix}_{text[:50]}_{digest}"


def product_code(namespace, version):
    return str(uuid.uuid5(namespace, f"product {version}")).upper()


def package_code(namespace, version, folder, files):
    contents = hashlib.sha256()
    for path in files:
        relative = path.relative_to(folder).as_posix().encode("utf-8")
        data = path.read_bytes()
        for part in (relative, data):
            contents.update(len(part).to_bytes(8, "little"))
            contents.update(part)
    return str(uuid.uuid5(namespace, f"package {version} {contents.hexdigest()}")).upper()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--upgrade-code", required=True)
    parser.add_argument("--manufacturer", required=True)
    parser.add_argument("--product", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--icon", required=True, type=pathlib.Path)
    parser.add_argument("--website", required=True)
    parser.add_argument("--package-code-file", type=pathlib.Path)
    args = parser.parse_args()

    namespace = uuid.UUID(args.upgrade_code)
    base = args.out.resolve().parent

    def source(path):
        return os.path.relpath(path.resolve(), base)

    files = sorted(p for p in args.folder.rglob("*") if p.is_file())
    if not any(p.relative_to(args.folder).as_posix() == args.exe for p in files):
        raise SystemExit(f"{args.exe} is not in {args.folder}")
    package = package_code(namespace, args.version, args.folder, files)

    lines = []
    out = lines.append
    out('<?xml version="1.0" encoding="utf-8"?>')
    out('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    out(f'  <Product Id="{product_code(namespace, args.version)}" Name={quoteattr(args.product)} Language="1031" Codepage="1252"'
        f' Version="{args.version}" Manufacturer={quoteattr(args.manufacturer)}'
        f' UpgradeCode="{args.upgrade_code}">')
    out(f'    <Package Id="{package}" InstallerVersion="500" Compressed="yes" InstallScope="perMachine"'
        f' Manufacturer={quoteattr(args.manufacturer)}'
        f' Description={quoteattr(args.product + " " + args.version)} />')
    out('    <Media Id="1" Cabinet="program.cab" EmbedCab="yes" />')
    out('    <MajorUpgrade DowngradeErrorMessage="Eine neuere Version ist bereits installiert." />')
    out(f'    <Icon Id="program.ico" SourceFile={quoteattr(source(args.icon))} />')
    # What the installed programs show besides name, publisher and version.
    out('    <Property Id="ARPPRODUCTICON" Value="program.ico" />')
    out(f'    <Property Id="ARPURLINFOABOUT" Value={quoteattr(args.website)} />')
    # One feature and no dialogs: there is nothing to change or repair by hand.
    out('    <Property Id="ARPNOMODIFY" Value="1" />')
    out('    <Directory Id="TARGETDIR" Name="SourceDir">')
    out('      <Directory Id="ProgramMenuFolder" />')
    out('      <Directory Id="ProgramFiles64Folder">')
    out(f'        <Directory Id="MakerFolder" Name={quoteattr(args.manufacturer)}>')
    out(f'          <Directory Id="INSTALLDIR" Name={quoteattr(args.product)}>')

    components = []

    def write_folder(folder, depth):
        indent = "  " * depth
        for path in sorted(folder.iterdir()):
            relative = path.relative_to(args.folder).as_posix()
            if path.is_dir():
                out(f'{indent}<Directory Id="{identifier("dir", relative)}"'
                    f' Name={quoteattr(path.name)}>')
                write_folder(path, depth + 1)
                out(f"{indent}</Directory>")
                continue
            component = identifier("cmp", relative)
            components.append(component)
            guid = str(uuid.uuid5(namespace, relative)).upper()
            out(f'{indent}<Component Id="{component}" Guid="{guid}" Win64="yes">')
            out(f'{indent}  <File Id="{identifier("fil", relative)}" Name={quoteattr(path.name)}'
                f' Source={quoteattr(source(path))} KeyPath="yes" />')
            if relative == args.exe:
                out(f'{indent}  <Shortcut Id="StartMenuShortcut" Directory="ProgramMenuFolder"'
                    f' Name={quoteattr(args.product)} Target="[INSTALLDIR]{args.exe}"'
                    f' WorkingDirectory="INSTALLDIR" Icon="program.ico" />')
            out(f"{indent}</Component>")

    write_folder(args.folder, 6)
    out("          </Directory>")
    out("        </Directory>")
    out("      </Directory>")
    out("    </Directory>")
    out(f'    <Feature Id="Program" Title={quoteattr(args.product)} Level="1">')
    for component in components:
        out(f'      <ComponentRef Id="{component}" />')
    out("    </Feature>")
    out("  </Product>")
    out("</Wix>")
    args.out.write_text("\n".join(lines) + "\n", encoding="utf-8")
    if args.package_code_file:
        args.package_code_file.write_text(package + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
