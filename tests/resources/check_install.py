"""Installs one component of the build into a temporary prefix and checks
what lands there.

  desktop:       the desktop entry, the AppStream metainfo and the hicolor
                 icons, validated as installed and consistent with each other;
  program:       the executable in bin/ and the data it reads in share/dravomat/;
  documentation: the copyright file (machine-readable, with the licence of
                 LICENSE), the changelog and the manual page, compressed as
                 Debian wants them.
"""

import argparse
import configparser
import gzip
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest
import xml.dom.minidom

import png_reader

ARGS = None
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def install(prefix):
    subprocess.run([ARGS.cmake, "--install", ARGS.build_dir, "--component", ARGS.component,
                    "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)


def installed_files(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def text_of(node, tag):
    return node.getElementsByTagName(tag)[0].firstChild.data.strip()


class InstalledDesktop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = cls.tmp.name
        install(cls.prefix)
        cls.desktop = os.path.join(cls.prefix, "share/applications", ARGS.app_id + ".desktop")
        cls.metainfo = os.path.join(cls.prefix, "share/metainfo", ARGS.app_id + ".metainfo.xml")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def icon_path(self, size, name):
        return os.path.join(self.prefix, f"share/icons/hicolor/{size}x{size}/apps/{name}.png")

    def test_installs_exactly_the_desktop_files(self):
        expected = {os.path.relpath(p, self.prefix) for p in (self.desktop, self.metainfo)}
        expected |= {os.path.relpath(self.icon_path(n, ARGS.app_id), self.prefix) for n in ICON_SIZES}
        self.assertEqual(installed_files(self.prefix), expected)

    def test_desktop_entry_validates(self):
        subprocess.run([ARGS.desktop_file_validate, self.desktop], check=True)

    def test_tree_validates(self):
        # validate-tree also checks that metainfo, desktop entry and icons
        # fit together as installed.
        subprocess.run([ARGS.appstreamcli, "validate-tree", *shlex.split(ARGS.appstream_args),
                        self.prefix], check=True)

    def test_desktop_entry_names_the_program(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.desktop, encoding="utf-8")
        e = entry["Desktop Entry"]
        self.assertEqual(e["Type"], "Application")
        self.assertEqual(e["Name"], ARGS.product)
        self.assertEqual(e["Exec"], ARGS.executable)
        self.assertEqual(e["Categories"], "Utility;Calculator;")
        self.assertEqual(e["Keywords"].split(";"),
                         ["Benzin", "Verbrauch", "Sprit", "Kraftstoff", "Kosten", ""])
        self.assertRegex(e["Comment"], "Kraftstoffverbrauch")
        # The desktop ties a starting program to its entry by these.
        self.assertEqual(e["StartupNotify"], "true")
        self.assertEqual(e["StartupWMClass"], ARGS.wm_class)
        # Named after the application id, so that it cannot clash with another
        # program's icon in the shared theme.
        self.assertEqual(e["Icon"], ARGS.app_id)
        for n in ICON_SIZES:
            png = png_reader.read(self.icon_path(n, e["Icon"]))
            self.assertEqual((png.width, png.height), (n, n))

    def test_metainfo_matches_the_product(self):
        doc = xml.dom.minidom.parse(self.metainfo)
        component = doc.documentElement
        self.assertEqual(component.getAttribute("type"), "desktop-application")
        self.assertEqual(text_of(component, "id"), ARGS.app_id)
        self.assertEqual(text_of(component, "name"), ARGS.product)
        self.assertEqual(text_of(component, "launchable"), os.path.basename(self.desktop))
        self.assertEqual(text_of(component, "binary"), ARGS.executable)
        self.assertEqual(text_of(component, "project_license"), "MIT")
        self.assertEqual(text_of(component, "metadata_license"), "CC0-1.0")
        self.assertEqual(text_of(component, "icon"), ARGS.app_id)
        categories = [c.firstChild.data for c in component.getElementsByTagName("category")]
        self.assertEqual(categories, ["Utility", "Calculator"])
        self.assertEqual(len(component.getElementsByTagName("content_rating")), 1)
        # Screenshots are shown from the maker's site.
        images = [i.firstChild.data.strip() for i in component.getElementsByTagName("image")]
        self.assertTrue(images)
        for image in images:
            self.assertTrue(image.startswith(ARGS.website), image)
        releases = component.getElementsByTagName("release")
        self.assertEqual([r.getAttribute("version") for r in releases], [ARGS.version])
        self.assertRegex(text_of(component, "summary"), "Kraftstoffverbrauch")
        description = component.getElementsByTagName("description")[0].toxml()
        self.assertIn("Litern pro 100 km", description)


class InstalledProgram(unittest.TestCase):
    def test_program_in_bin_and_its_data_in_share(self):
        with tempfile.TemporaryDirectory() as prefix:
            install(prefix)
            program = os.path.join(prefix, "bin", ARGS.executable)
            self.assertEqual(installed_files(prefix),
                             {os.path.join("bin", ARGS.executable), "share/dravomat/fonts.conf"})
            self.assertTrue(os.access(program, os.X_OK))
            # The program finds its data where the build tree has it, beside
            # the executable.
            built = os.path.join(os.path.dirname(ARGS.built_program), "..", "share", "dravomat",
                                 "fonts.conf")
            with open(built, "rb") as b, open(os.path.join(prefix, "share/dravomat/fonts.conf"),
                                               "rb") as i:
                self.assertEqual(b.read(), i.read())


class InstalledDocumentation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.prefix = cls.tmp.name
        install(cls.prefix)
        cls.doc = os.path.join(cls.prefix, "share/doc", ARGS.executable)
        cls.manpage = os.path.join(cls.prefix, "share/man/man1", ARGS.executable + ".1.gz")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_installs_exactly_the_documents(self):
        expected = {f"share/doc/{ARGS.executable}/copyright",
                    f"share/doc/{ARGS.executable}/changelog.gz",
                    f"share/man/man1/{ARGS.executable}.1.gz"}
        self.assertEqual(installed_files(self.prefix), expected)

    def assert_reproducible_gzip(self, path):
        with open(path, "rb") as f:
            header = f.read(10)
        self.assertEqual(header[:2], b"\x1f\x8b")
        # No time stamp (bytes 4-7) and the best compression (byte 8 = 2).
        self.assertEqual(header[4:8], b"\0\0\0\0", path)
        self.assertEqual(header[8], 2, path)

    def test_copyright_is_machine_readable_with_the_licence(self):
        with open(os.path.join(self.doc, "copyright"), encoding="utf-8") as f:
            paragraphs = f.read().split("\n\n")
        header, files, licence = paragraphs
        self.assertTrue(header.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn(f"Upstream-Name: {ARGS.product}\n", header)
        self.assertEqual(files.splitlines()[0], "Files: *")
        self.assertIn("License: MIT", files.splitlines())
        with open(ARGS.license, encoding="utf-8") as f:
            license_lines = f.read().rstrip("\n").split("\n")
        holder = next(line for line in license_lines if line.startswith("Copyright (c) "))
        self.assertIn("Copyright: " + holder.removeprefix("Copyright (c) "), files.splitlines())
        # The licence text as LICENSE has it, in the file's continuation lines.
        text = license_lines[license_lines.index(holder) + 2:]
        expected = ["License: MIT"] + [" " + line if line else " ." for line in text]
        self.assertEqual(licence.rstrip("\n").split("\n"), expected)

    def test_changelog_is_a_debian_changelog_of_this_version(self):
        path = os.path.join(self.doc, "changelog.gz")
        self.assert_reproducible_gzip(path)
        with gzip.open(path, "rt", encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertRegex(lines[0], rf"^{ARGS.executable} \({re.escape(ARGS.version)}\) "
                                   r"[a-z-]+; urgency=[a-z]+$")
        self.assertRegex(lines[-1], r"^ -- .+ <.+@.+>  \w{3}, \d{2} \w{3} \d{4} "
                                    r"\d{2}:\d{2}:\d{2} [+-]\d{4}$")

    def test_manual_page_is_german_and_renders_without_warnings(self):
        self.assert_reproducible_gzip(self.manpage)
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z",
                                 self.manpage], capture_output=True,
                                env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        with gzip.open(self.manpage, "rt", encoding="utf-8") as f:
            source = f.read()
        self.assertRegex(source, rf'^\.TH {ARGS.executable.upper()} 1 .*"{ARGS.product} '
                                 rf'{re.escape(ARGS.version)}"')
        for section in ("BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG"):
            self.assertIn(f"\n.SH {section}\n", source)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("cmake", "build-dir", "desktop-file-validate", "appstreamcli", "appstream-args",
                   "app-id", "product", "version", "executable", "wm-class", "website"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--built-program")
    parser.add_argument("--license")
    parser.add_argument("--component", required=True,
                        choices=("desktop", "program", "documentation"))
    ARGS = parser.parse_args()
    suite = {"desktop": InstalledDesktop, "program": InstalledProgram,
             "documentation": InstalledDocumentation}[ARGS.component]
    result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(suite))
    sys.exit(0 if result.wasSuccessful() else 1)
