"""HTTPS server on loopback for the release-check tests.

Usage: release_server.py CERT KEY PORT_FILE. Serves one canned answer per path and writes the
port it listens on to PORT_FILE once it is ready.
"""

import http.server
import json
import os
import ssl
import sys


def release(version, **extra):
    return json.dumps({"schemaVersion": 1, "version": version, **extra}).encode()


BODIES = {
    "/2.1.1": release("2.1.1"),
    "/2.1.0": release("2.1.0"),
    "/2.2.0-beta.1": release("2.2.0-beta.1"),
    "/10.0.0": release("10.0.0"),
    "/extra-member": release("2.1.1", channel="stable"),
    "/schema-2": json.dumps({"schemaVersion": 2, "version": "2.1.1"}).encode(),
    "/leading-v": release("v2.1.1"),
    "/repeated-member": b'{"schemaVersion":1,"version":"2.1.1","version":"2.1.2"}',
    "/not-json": b"<html>moved</html>",
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, length=None, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        for name, value in headers:
            self.send_header(name, value)
        if length is not None:
            self.send_header("Content-Length", str(length))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        if length is None or length != len(body):
            self.close_connection = True

    def do_GET(self):
        if self.headers.get("Accept") != "application/json":
            self.send(406, b"{}", 2)
        elif self.path in BODIES:
            body = BODIES[self.path]
            self.send(200, body, len(body))
        elif self.path == "/9000-streamed":
            self.send(200, b" " * 8990 + release("2.1.1")[:10])
        elif self.path == "/9000-declared":
            self.send(200, b" " * 9000, 9000)
        elif self.path == "/8192-streamed":
            body = release("2.1.1")
            self.send(200, body + b" " * (8192 - len(body)))
        elif self.path == "/redirect":
            self.send(302, b"", 0, [("Location", "/2.1.1")])
        elif self.path == "/truncated":
            self.send(200, release("2.1.1")[:10], 100)
        else:
            self.send(404, b"{}", 2)


def main():
    cert, key, port_file = sys.argv[1:4]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
