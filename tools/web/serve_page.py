#!/usr/bin/env python3
"""Serves the page's folder on this machine as a static host should: a file that has a
brotli (NAME.br) or gzip (NAME.gz) copy beside it is sent as that copy, with the
Content-Encoding the browser accepts and the type of the file itself.

    serve_page.py DIR [--port 8080] [--bind 127.0.0.1]
"""
import argparse
import email.utils
import functools
import http.server
import os
import sys

# Best first: brotli is about a fifth smaller than gzip on the game's code.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
EXTRA_TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".ttf": "font/ttf"}


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **EXTRA_TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.partition("?")[0].endswith("/"):
                return super().send_head()  # the redirect to DIR/
            path = os.path.join(path, "index.html")
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            if encoding in allowed and os.path.isfile(copy) and os.path.isfile(path):
                return self.send_copy(copy, self.guess_type(path), encoding)
        return super().send_head()

    def send_copy(self, copy, content_type, encoding):
        try:
            f = open(copy, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime):
                    f.close()
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return f

    def end_headers(self):
        # A cache between the two must not hand a compressed copy to a browser that cannot read it.
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description="Serve the page with its compressed copies.")
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8080, help="0: any free port")
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f"Eggspin on http://{args.bind}:{server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
