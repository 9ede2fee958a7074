"""Serves a page folder (scripts/package-web) as a static host does: .wasm
as application/wasm, and a file's precompressed copy beside it (.br, .gz;
precompress.py) with its Content-Encoding when the browser accepts that
encoding. Used by scripts/serve-web and the page's benchmark (which also
serves the files as they are, without their copies).

Usage: page_server.py FOLDER PORT     (PORT 0 takes a free one)
"""

import functools
import http.server
import os
import sys

# Best first: Brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header accepts (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q=") and quality[2:].strip() in ("0", "0.0", "0.00", "0.000"):
            continue
        if name.strip():
            accepted.add(name.strip().lower())
    return accepted


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    precompressed = True  # the copies sent when accepted

    def log_message(self, format, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        self.varies = self.precompressed and any(
            os.path.isfile(path + suffix) for _, suffix in ENCODINGS)
        if self.varies and os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for encoding, suffix in ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        # Served as the file itself: its type, the copy's bytes and length.
        f = open(encoded, "rb")
        try:
            stat = os.fstat(f.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def end_headers(self):
        # Caches keep the copies apart by the encoding asked for.
        if getattr(self, "varies", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


class PlainPageHandler(PageHandler):
    precompressed = False


def server(folder, port, precompressed=True):
    handler = PageHandler if precompressed else PlainPageHandler
    return http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(handler, directory=folder))


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip())
    httpd = server(argv[1], int(argv[2]))
    print(f"http://127.0.0.1:{httpd.server_address[1]}/", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv)
