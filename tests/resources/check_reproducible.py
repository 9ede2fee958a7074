"""Regenerates the pictures into a temporary folder and compares them byte
for byte with the committed ones, so the kept files are exactly what the
artwork scripts make.

Usage: check_reproducible.py RESOURCES_DIR
"""

import os
import subprocess
import sys
import tempfile
import unittest

import png_reader

RESOURCES = None
# Folders of the resources tree that hold only generated files.
GENERATED_PLACES = ("images", "linux/hicolor")
GENERATED_FILES = ("windows/dravomat.ico", "web/icon-192.png", "web/icon-512.png")


def files_below(root, places):
    found = set()
    for place in places:
        for folder, _, names in os.walk(os.path.join(root, place)):
            for name in names:
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class Reproducible(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        if os.name == "nt":  # no sh: run what generate.sh runs
            command = [sys.executable, "-B", os.path.join(RESOURCES, "artwork", "generate.py")]
        else:
            command = ["sh", os.path.join(RESOURCES, "generate.sh")]
        subprocess.run(command + [cls.tmp.name], check=True)
        cls.generated = files_below(cls.tmp.name, ("",))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_generates_exactly_the_committed_files(self):
        committed = files_below(RESOURCES, GENERATED_PLACES) | set(GENERATED_FILES)
        self.assertEqual(self.generated, committed)

    def test_same_bytes(self):
        for rel in sorted(self.generated):
            with self.subTest(rel):
                with open(os.path.join(self.tmp.name, rel), "rb") as f:
                    fresh = f.read()
                with open(os.path.join(RESOURCES, rel), "rb") as f:
                    kept = f.read()
                if fresh != kept and rel.endswith(".png"):
                    same = (png_reader.read(os.path.join(self.tmp.name, rel)).rgba
                            == png_reader.read(os.path.join(RESOURCES, rel)).rgba)
                    self.fail(f"{rel} differs; decoded pixels {'agree' if same else 'differ too'}"
                              + (" (another zlib compresses differently)" if same else ""))
                self.assertEqual(fresh, kept, f"{rel} differs: run resources/generate.sh")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    RESOURCES = sys.argv.pop(1)
    unittest.main()
