#!/usr/bin/env python3
"""Serves the built site with Python's standard library: the right types for the game's files,
compressed with gzip for browsers that take it, and no caching, so that a rebuilt game shows on
the next reload."""
import argparse
import email.utils
import functools
import gzip
import http.server
import io
import os
import re
import sys
import threading

# Text and the game's code and data shrink; the icons are compressed already.
COMPRESSED_TYPES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".json": "application/json",
    }
    # (path, size, mtime) -> gzip bytes; a rebuilt file has another key.
    compressed = {}
    compressed_lock = threading.Lock()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "compressible", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def accepts_gzip(self):
        for offer in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = offer.partition(";")
            if name.strip() == "gzip" and not re.fullmatch(r"\s*q=0(\.0*)?\s*", params):
                return True
        return False

    def gzip_of(self, path, stat):
        key = (path, stat.st_size, stat.st_mtime_ns)
        with self.compressed_lock:
            body = self.compressed.get(key)
        if body is None:
            with open(path, "rb") as source:
                body = gzip.compress(source.read(), compresslevel=9, mtime=0)
            with self.compressed_lock:
                self.compressed[key] = body
        return body

    def unchanged_since_asked(self, stat):
        asked = self.headers.get("If-Modified-Since")
        if not asked or self.headers.get("If-None-Match"):
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return since.tzinfo is not None and int(stat.st_mtime) <= since.timestamp()

    def send_head(self):
        path = self.translate_path(self.path)
        if self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        self.compressible = path.endswith(COMPRESSED_TYPES) and os.path.isfile(path)
        if not (self.compressible and self.accepts_gzip()):
            return super().send_head()
        stat = os.stat(path)
        if self.unchanged_since_asked(stat):
            self.send_response(304)
            self.end_headers()
            return None
        body = self.gzip_of(path, stat)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return io.BytesIO(body)

    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page stopped reading (a level file past the size limit)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True, help="the site folder")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=8080, help="port (0: any free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        server.quiet = args.quiet
        host, port = server.server_address[:2]
        shown = f"[{host}]" if ":" in host else host
        print(f"vorn: serving {args.dir} on http://{shown}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
