#!/usr/bin/env python3
"""A code-redemption server for tests, on 127.0.0.1 with a free port.

usage: redeem_server.py PORT_FILE REQUEST_LOG
Writes its port to PORT_FILE once it listens and appends the target of every request it reads to
REQUEST_LOG, one per line. What a code answers is fixed below; hostile answers test the client.
"""
import http.server
import json
import sys
import time

GOOD = {
    "mission_level": 6,
    "top_score": 12345,
    "save_me": 5,
    "has_bought_in_shop": True,
    "characters": "Lark,Nobody",
    "dragon_scales": 40,
    "power_ups": "[BombX3, 2][Armor, 1][Armor, 3]",
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, extra=None):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        with open(LOG, "a") as log:
            log.write(self.path + "\n")
        prefix = "/quarn/redeem/"
        code = self.path[len(prefix):] if self.path.startswith(prefix) else None
        port = self.server.server_address[1]
        if code == "GOOD1":
            self.answer(200, json.dumps(GOOD))
        elif code == "BADJSON":
            self.answer(200, '{"dragon_scales": 40, ')
        elif code == "NEGATIVE":
            self.answer(200, json.dumps({"save_me": -5, "dragon_scales": 10}))
        elif code == "SATURATE":
            self.answer(200, json.dumps({"dragon_scales": 2147483647, "save_me": 2147483647}))
        elif code == "UNKNOWNPOWERUP":
            self.answer(200, json.dumps({"dragon_scales": 10, "power_ups": "[Jetpack, 3]"}))
        elif code == "HUGE":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"{" + b" " * (1024 * 1024 - 1)
            try:
                for _ in range(50):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif code == "STALL":
            time.sleep(20)
            self.answer(200, json.dumps(GOOD))
        elif code == "AWAY":
            self.answer(302, "", {"Location": "http://localhost:%d%sGOOD1" % (port, prefix)})
        else:
            self.answer(404, "not found")


if __name__ == "__main__":
    PORT_FILE, LOG = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(PORT_FILE + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    import os
    os.rename(PORT_FILE + ".tmp", PORT_FILE)
    server.serve_forever()
