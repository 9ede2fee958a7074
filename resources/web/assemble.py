"""Puts the browser page together: the built program, Qt's loader, the page,
its manifest, service worker, icons and licences, in one folder of static
files.

Usage: assemble.py PROGRAM_DIR OUTPUT_DIR VERSION

PROGRAM_DIR holds the built dravomat.js, dravomat.wasm and qtloader.js. The
service worker's cache is named after VERSION and a hash of every other
file, so that any change replaces the kept copy. The page learns the
program's size, for its progress bar, from here. Beside each large file lie
its Brotli and gzip copies (precompress.py). Time stamps come from
SOURCE_DATE_EPOCH when it is set, so the folder is the same for the same
sources.
"""

import gzip
import hashlib
import os
import shutil
import sys

import precompress

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

PROGRAM_FILES = ("dravomat.js", "dravomat.wasm", "qtloader.js")
PAGE_FILES = ("index.html", "page.js", "manifest.webmanifest", "icon-192.png", "icon-512.png")
# (source, name beside the page): the program's, Qt's, the fonts' and the
# compiler runtime's licences, as the build machine's Debian packages carry them.
LICENCES = (
    (os.path.join(ROOT, "LICENSE"), "Dravomat-LICENSE.txt"),
    ("/usr/share/common-licenses/LGPL-3", "Qt-LGPL-3.0.txt"),
    ("/usr/share/common-licenses/GPL-3", "Qt-GPL-3.0.txt"),
    ("/usr/share/doc/libqt6core6/copyright", "Qt-copyright.txt"),
    ("/usr/share/doc/fonts-wine/copyright", "Tahoma-fonts-wine-copyright.txt"),
    ("/usr/share/common-licenses/LGPL-2.1", "Tahoma-LGPL-2.1.txt"),
    ("/usr/share/doc/fonts-liberation/copyright", "LiberationSans-copyright.txt"),
    ("/usr/share/doc/fonts-dejavu-core/copyright", "DejaVuSans-copyright.txt"),
    ("/usr/share/doc/emscripten/copyright", "emscripten-runtime-copyright.txt"),
)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.strip())
    program, out, version = argv[1:]
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "licenses"))
    names = []
    for name in PROGRAM_FILES:
        shutil.copyfile(os.path.join(program, name), os.path.join(out, name))
        names.append(name)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))
        names.append(name)
    # The bytes the progress bar counts: the program's files as the page
    # receives them, decoded (a host may send them compressed, so their
    # Content-Length would not say).
    program_bytes = sum(os.path.getsize(os.path.join(out, n)) for n in PROGRAM_FILES[:2])
    page = os.path.join(out, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(html.replace("@PROGRAM_BYTES@", str(program_bytes)))
    for source, name in LICENCES:
        shutil.copyfile(source, os.path.join(out, "licenses", name))
        names.append("licenses/" + name)
    names.sort()
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    # Only what the page loads is kept for offline use; "./" is the page
    # under the folder's own address.
    kept = ["./"] + [n for n in names if not n.startswith("licenses/")]
    with open(os.path.join(HERE, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = (worker.replace("@DRAVOMAT_VERSION@", version)
              .replace("@CONTENT_HASH@", digest.hexdigest()[:16])
              .replace("@FILES@", ", ".join('"%s"' % n for n in kept)))
    with open(os.path.join(out, "service-worker.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    names.append("service-worker.js")
    precompress.precompress(out)
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        for folder, _, files in os.walk(out):
            for name in files + [""]:
                os.utime(os.path.join(folder, name), (int(epoch), int(epoch)))
    raw = packed = brotli = 0
    for name in kept[1:] + ["service-worker.js"]:
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            data = f.read()
        raw += len(data)
        # The copies precompress.py wrote are these compressions already.
        packed += (os.path.getsize(path + ".gz") if os.path.isfile(path + ".gz")
                   else len(gzip.compress(data, compresslevel=9, mtime=0)))
        brotli += os.path.getsize(path + ".br") if os.path.isfile(path + ".br") else len(data)
    print(f"page: {raw} bytes, {packed} bytes gzipped (-9), {brotli} bytes as sent with Brotli",
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
