#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page's folder over HTTP on the loopback address, for `make web`.

Python's own file server, but a file packed beside it (NAME.gz, which the build writes) is sent
packed to a browser that takes gzip, and an address too long for it (a long script put in
?script=) is answered with what to do instead, not with a bare "414".

    serve-web.py DIR [--port N]      (N = 0: any free port; the address is printed)
"""

import argparse
import datetime
import email.utils
import functools
import html
import http.server
import os
import sys

TOO_LONG = (
    "This address is too long for the server, which takes addresses of up to 64 KiB. "
    "A long script or recording reaches Velt's page another way: open its file with the "
    "page's Open button or drop it on the page, share it as a link (the game after #r= "
    "never reaches the server), or put the file beside the page and open ?replay=NAME."
)


class Handler(http.server.SimpleHTTPRequestHandler):
    # The page's own files with their proper types, whatever the system's table of them says.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
    }

    # A page rebuilt while it is served is asked for afresh, not taken from the browser's cache
    # (the service worker keeps the page for offline visits, and finds a new build by itself).
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    # A file's NAME.gz, when the browser takes gzip and the packed file is not older than the
    # file itself (an older one is stale: the file was changed after the build packed it).
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        try:
            fresh = takes_gzip and os.stat(packed).st_mtime_ns >= os.stat(path).st_mtime_ns
        except OSError:
            fresh = False
        # A browser whose copy is as new as the file is told so, as for any other file.
        if not fresh or self.unchanged_since_asked(path):
            return super().send_head()
        try:
            file = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(os.stat(path).st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return file

    def unchanged_since_asked(self, path):
        asked = self.headers.get("If-Modified-Since")
        if asked is None or "If-None-Match" in self.headers:
            return False
        try:
            since = email.utils.parsedate_to_datetime(asked)
        except (TypeError, IndexError, OverflowError, ValueError):
            return False
        if since.tzinfo is None:
            since = since.replace(tzinfo=datetime.timezone.utc)
        changed = datetime.datetime.fromtimestamp(os.stat(path).st_mtime, datetime.timezone.utc)
        return changed.replace(microsecond=0) <= since

    def send_error(self, code, message=None, explain=None):
        if code != 414:
            super().send_error(code, message, explain)
            return
        body = (
            "<!doctype html><meta charset=utf-8><title>Velt: address too long</title>"
            f"<p>{html.escape(TOO_LONG)}</p>\n"
        ).encode("utf-8")
        self.log_error("code %d, address too long", code)
        self.send_response(code, "Request-URI Too Long")
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description="Serve Velt's page on 127.0.0.1")
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"serving {args.dir} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
