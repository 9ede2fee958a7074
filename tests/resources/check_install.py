"""Installs one component of the build into a temporary prefix and checks
what lands there.

  desktop: the desktop entry, the AppStream metainfo and the hicolor icons,
           validated as installed and consistent with each other;
  program: the executable in bin/.
"""

import argparse
import configparser
import os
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
    def test_program_in_bin(self):
        with tempfile.TemporaryDirectory() as prefix:
            install(prefix)
            program = os.path.join(prefix, "bin", ARGS.executable)
            self.assertEqual(installed_files(prefix), {os.path.join("bin", ARGS.executable)})
            self.assertTrue(os.access(program, os.X_OK))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("cmake", "build-dir", "desktop-file-validate", "appstreamcli", "appstream-args",
                   "app-id", "product", "version", "executable", "wm-class", "website"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--component", required=True, choices=("desktop", "program"))
    ARGS = parser.parse_args()
    suite = InstalledDesktop if ARGS.component == "desktop" else InstalledProgram
    result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromTestCase(suite))
    sys.exit(0 if result.wasSuccessful() else 1)
