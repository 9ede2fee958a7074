#!/usr/bin/env python3
"""The MSI's identity codes and ARP properties as make_wxs.py writes them:
nothing random, a new product code for each version, a new package code for
each change of the contents.

Usage: msi_identity_test.py PATH/TO/make_wxs.py
"""

import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

MAKE_WXS = None
UPGRADE_CODE = "992D99E3-20DA-4E99-A244-799DFCC67D45"
WEBSITE = "https://www.quindel.example/"


def build(folder, version, files):
    """Writes FILES (path -> bytes) into FOLDER/stage and returns (wxs text, package code)."""
    stage = folder / "stage"
    for relative, data in files.items():
        path = stage / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    icon = folder / "program.ico"
    icon.write_bytes(b"icon")
    wxs = folder / "out.wxs"
    code = folder / "package-code"
    subprocess.run([sys.executable, str(MAKE_WXS), str(stage), str(wxs), "--version", version,
                    "--upgrade-code", UPGRADE_CODE, "--manufacturer", "Quindel",
                    "--product", "Dravomat", "--exe", "Dravomat.exe", "--icon", str(icon),
                    "--website", WEBSITE, "--package-code-file", str(code)], check=True)
    return wxs.read_text(encoding="utf-8"), code.read_text(encoding="ascii").strip()


def attribute(text, element, name):
    match = re.search(rf'<{element} [^>]*\b{name}="([^"]*)"', text)
    return match.group(1) if match else None


class MsiIdentity(unittest.TestCase):
    base = {"Dravomat.exe": b"program", "plugins/platforms/qwindows.dll": b"plugin"}

    def made(self, version="1.0.0.0", files=None):
        with tempfile.TemporaryDirectory() as folder:
            return build(pathlib.Path(folder), version, files or self.base)

    def test_the_same_folder_gives_the_same_source(self):
        self.assertEqual(self.made(), self.made())

    def test_codes_are_written_where_windows_installer_reads_them(self):
        text, package = self.made()
        guid = re.compile(r"^[0-9A-F]{8}-[0-9A-F]{4}-5[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
        self.assertRegex(attribute(text, "Product", "Id"), guid)
        self.assertEqual(attribute(text, "Package", "Id"), package)
        self.assertRegex(package, guid)
        self.assertEqual(attribute(text, "Product", "UpgradeCode"), UPGRADE_CODE)
        self.assertIn(f'<Property Id="ARPURLINFOABOUT" Value="{WEBSITE}" />', text)
        self.assertIn('<Property Id="ARPPRODUCTICON" Value="program.ico" />', text)
        self.assertEqual(attribute(text, "Product", "Manufacturer"), "Quindel")

    def test_what_changes_which_code(self):
        text, package = self.made()
        product = attribute(text, "Product", "Id")
        components = re.findall(r'<Component [^>]*Guid="([^"]*)"', text)
        cases = [
            # (what, version, files, new product code, new package code)
            ("a new version", "1.0.0.1", self.base, True, True),
            ("a changed file", "1.0.0.0",
             dict(self.base, **{"Dravomat.exe": b"program, rebuilt"}), False, True),
            ("a file moved", "1.0.0.0",
             {"Dravomat.exe": b"program", "plugins/qwindows.dll": b"plugin"}, False, True),
            ("bytes moved between files", "1.0.0.0",
             {"Dravomat.exe": b"progra", "plugins/platforms/qwindows.dll": b"mplugin"},
             False, True),
        ]
        for what, version, files, new_product, new_package in cases:
            with self.subTest(what):
                other_text, other_package = self.made(version, files)
                self.assertEqual(attribute(other_text, "Product", "Id") != product, new_product)
                self.assertEqual(other_package != package, new_package)
        # A component keeps its code from one version to the next.
        other_text, _ = self.made("1.0.0.1")
        self.assertEqual(re.findall(r'<Component [^>]*Guid="([^"]*)"', other_text), components)


if __name__ == "__main__":
    MAKE_WXS = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
