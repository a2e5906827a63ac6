#!/usr/bin/env python3
"""serve_dist.py: serves the built browser game on this machine only, as a production host would.

Usage: serve_dist.py FOLDER PORT

Where the browser accepts it and the build left a precompressed copy beside a file (FILE.br, FILE.gz), the
copy is sent with Content-Encoding, so nothing is compressed per request. A request for the .gz itself
(the page fetches the library's gzip copy and unpacks it) gets that file as it is.
"""
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".hxlc": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()
            path = index
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                try:
                    stored = open(path + suffix, "rb")
                except OSError:
                    break
                size = os.fstat(stored.fileno()).st_size
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return stored
        return super().send_head()

    def log_message(self, format, *args):  # one line per request on stderr, as the base class does
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve_dist.py FOLDER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: PrecompressedHandler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
