"""Compiles the Windows resource script with windres and checks the compiled
resources: the icon MAINICON, the version block and the manifest.

The preprocessor is the host C/C++ compiler, so no MinGW compiler is needed.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.dom.minidom

ARGS = None
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_NEUTRAL, LANG_GERMAN_GERMANY = 0x0000, 0x0407


def _ident(data, pos):
    """A resource type or name: a number after 0xFFFF, else a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_res(data):
    """{(type, name): (language, bytes)} of a .res file."""
    resources, pos = {}, 0
    while pos < len(data):
        size, header = struct.unpack_from("<II", data, pos)
        kind, p = _ident(data, pos + 8)
        name, p = _ident(data, p)
        p = (p + 3) & ~3
        _, _, language = struct.unpack_from("<IHH", data, p)
        body = data[pos + header:pos + header + size]
        if (kind, name) != (0, 0):  # the empty entry that opens every .res
            resources[(kind, name)] = (language, body)
        pos = (pos + header + size + 3) & ~3
    return resources


def read_version_node(data, pos=0):
    """One node of a version block: (key, value, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, pos)
    key_end = pos + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[pos + 6:key_end].decode("utf-16-le")
    p = (key_end + 2 + 3) & ~3
    if kind == 1:  # text: the length counts UTF-16 units with the final NUL
        value = data[p:p + value_length * 2].decode("utf-16-le").rstrip("\0") if value_length else ""
        p += value_length * 2
    else:
        value = data[p:p + value_length]
        p += value_length
    p = (p + 3) & ~3
    children = []
    while p < pos + length:
        child, p = read_version_node(data, p)
        children.append(child)
    return (key, value, children), (pos + length + 3) & ~3


class CompiledResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as tmp:
            res = os.path.join(tmp, "dravomat.res")
            subprocess.run([ARGS.windres, f"--preprocessor={ARGS.preprocessor}",
                            "--preprocessor-arg=-E", "--preprocessor-arg=-xc",
                            "--preprocessor-arg=-DRC_INVOKED", "-O", "res",
                            "-i", ARGS.rc, "-o", res], check=True)
            with open(res, "rb") as f:
                cls.resources = read_res(f.read())

    def resource(self, kind, name):
        self.assertIn((kind, name), self.resources)
        return self.resources[(kind, name)]

    def test_only_icon_version_and_manifest(self):
        self.assertEqual(set(self.resources),
                         {(RT_ICON, 1), (RT_GROUP_ICON, "MAINICON"), (RT_VERSION, 1), (RT_MANIFEST, 1)})

    def test_main_icon_is_the_icon_file(self):
        with open(ARGS.ico, "rb") as f:
            ico = f.read()
        language, group = self.resource(RT_GROUP_ICON, "MAINICON")
        self.assertEqual(language, LANG_NEUTRAL)
        self.assertEqual(struct.unpack_from("<HHH", group), (0, 1, 1))
        w, h, colours, _, planes, bpp, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6)
        self.assertEqual((w, h, colours, planes, bpp, icon_id), (200, 200, 0, 1, 32, 1))
        _, image = self.resource(RT_ICON, icon_id)
        self.assertEqual(size, len(image))
        # Header 40 bytes, colour 200 × 200 × 4, mask 200 rows of 28 bytes.
        self.assertEqual(len(image), 40 + 160000 + 5600)
        self.assertEqual(struct.unpack_from("<IiiHH", image), (40, 200, 400, 1, 32))
        self.assertEqual(image, ico[22:])

    def version_block(self):
        language, data = self.resource(RT_VERSION, 1)
        self.assertEqual(language, LANG_GERMAN_GERMANY)
        (key, fixed, children), _ = read_version_node(data)
        self.assertEqual(key, "VS_VERSION_INFO")
        return fixed, {child[0]: child for child in children}

    def test_fixed_part(self):
        fixed, _ = self.version_block()
        fields = struct.unpack("<13I", fixed)
        major, minor, patch, tweak = (int(v) for v in ARGS.version.split("."))
        ms, ls = major << 16 | minor, patch << 16 | tweak
        expected = {
            "signature": 0xFEEF04BD, "structure version": 0x00010000,
            "file version": (ms, ls), "product version": (ms, ls),
            "flags mask": 0x3F, "flags": 0, "operating system": 0x4, "file type": 1,
            "file subtype": 0, "date": (0, 0),
        }
        actual = {
            "signature": fields[0], "structure version": fields[1],
            "file version": fields[2:4], "product version": fields[4:6],
            "flags mask": fields[6], "flags": fields[7], "operating system": fields[8],
            "file type": fields[9], "file subtype": fields[10], "date": fields[11:13],
        }
        self.assertEqual(actual, expected)
        self.assertEqual((ms, ls), (0x00010000, 0), "the program's version is 1.0.0.0")

    def test_string_table(self):
        _, blocks = self.version_block()
        _, _, tables = blocks["StringFileInfo"]
        self.assertEqual([t[0] for t in tables], ["040704E4"])
        strings = {key: value for key, value, _ in tables[0][2]}
        self.assertEqual(strings, {
            "CompanyName": ARGS.organisation,
            "FileDescription": ARGS.product,
            "FileVersion": ARGS.version,
            "LegalCopyright": ARGS.organisation,
            "OriginalFilename": ARGS.original_filename,
            "ProductName": ARGS.product,
            "ProductVersion": ARGS.version,
        })
        self.assertEqual(strings["OriginalFilename"], "Quindel - Dravomat 1.0.exe")

    def test_translation(self):
        _, blocks = self.version_block()
        _, _, variables = blocks["VarFileInfo"]
        self.assertEqual([(k, v) for k, v, _ in variables], [("Translation", struct.pack("<HH", 0x0407, 0x04E4))])

    def manifest(self):
        language, data = self.resource(RT_MANIFEST, 1)
        self.assertEqual(language, LANG_NEUTRAL)
        return xml.dom.minidom.parseString(data)  # raises unless well-formed

    def test_manifest_dpi_awareness(self):
        doc = self.manifest()
        for tag, namespace, value in (
                ("dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true/pm"),
                ("dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings", "PerMonitorV2")):
            nodes = doc.getElementsByTagNameNS(namespace, tag)
            self.assertEqual([n.firstChild.data for n in nodes], [value], tag)

    def test_manifest_common_controls(self):
        doc = self.manifest()
        asm = "urn:schemas-microsoft-com:asm.v1"
        dependent = doc.getElementsByTagNameNS(asm, "dependentAssembly")
        self.assertEqual(len(dependent), 1)
        identity = dependent[0].getElementsByTagNameNS(asm, "assemblyIdentity")[0]
        self.assertEqual(dict(identity.attributes.items()), {
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*",
        })

    def test_manifest_execution_level(self):
        levels = self.manifest().getElementsByTagNameNS("urn:schemas-microsoft-com:asm.v3",
                                                        "requestedExecutionLevel")
        self.assertEqual([dict(n.attributes.items()) for n in levels],
                         [{"level": "asInvoker", "uiAccess": "false"}])

    def test_manifest_supported_systems(self):
        nodes = self.manifest().getElementsByTagNameNS("urn:schemas-microsoft-com:compatibility.v1",
                                                       "supportedOS")
        self.assertEqual([n.getAttribute("Id") for n in nodes], [
            "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
            "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10
        ])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("windres", "preprocessor", "rc", "ico", "version", "organisation", "product",
                   "original-filename"):
        parser.add_argument("--" + option, required=True)
    ARGS = parser.parse_args()
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(CompiledResources))
    sys.exit(0 if result.wasSuccessful() else 1)
