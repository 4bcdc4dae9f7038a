#!/usr/bin/env python3
"""The README's server, python3 -m http.server, for the page's update test:
serves FOLDER on a free port of 127.0.0.1, as it is ("plain": no
Cache-Control, so that browsers guess how long a file stays fresh) or with
the Cache-Control header of a server that says it ("max-age=600",
"no-cache"); prints the port, then serves until it is stopped.

Usage: serve.py FOLDER plain|max-age=600|no-cache
"""
import functools
import http.server
import sys

folder, mode = sys.argv[1], sys.argv[2]


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        if mode != "plain":
            self.send_header("Cache-Control", mode)
        super().end_headers()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
print(server.server_address[1], flush=True)
server.serve_forever()
