"""HTTPS server on loopback for the release-check tests.

Usage: release_server.py CERT KEY PORT_FILE. Serves one canned answer per path and writes the
port it listens on to PORT_FILE once it is ready. Beside it runs a plain HTTP proxy that tunnels
CONNECT requests; its port goes to PORT_FILE.proxy and each tunnel it opens is logged, one line
each, to PORT_FILE.proxy-log.
"""

import http.server
import json
import os
import select
import socket
import socketserver
import ssl
import sys
import threading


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
        elif self.path == "/stall":
            # Headers and a first part, then nothing for longer than any test waits.
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"{")
            self.wfile.flush()
            threading.Event().wait(8)
            self.close_connection = True
        elif self.path == "/truncated":
            self.send(200, release("2.1.1")[:10], 100)
        else:
            self.send(404, b"{}", 2)


class Tunnel(socketserver.StreamRequestHandler):
    log = None

    def handle(self):
        request = self.rfile.readline().decode("latin-1").split()
        while self.rfile.readline() not in (b"\r\n", b"\n", b""):
            pass
        if len(request) != 3 or request[0] != "CONNECT":
            self.wfile.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            return
        host, port = request[1].rsplit(":", 1)
        upstream = socket.create_connection((host, int(port)))
        with open(Tunnel.log, "a") as f:
            f.write(request[1] + "\n")
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\nProxy-Agent: test\r\n\r\n")
        self.wfile.flush()
        sockets = [self.connection, upstream]
        while True:
            ready, _, _ = select.select(sockets, [], [], 10)
            if not ready:
                break
            for source in ready:
                data = source.recv(65536)
                if not data:
                    upstream.close()
                    return
                (upstream if source is self.connection else self.connection).sendall(data)


def start_proxy(port_file):
    Tunnel.log = port_file + ".proxy-log"
    proxy = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Tunnel)
    proxy.daemon_threads = True
    threading.Thread(target=proxy.serve_forever, daemon=True).start()
    with open(port_file + ".proxy.part", "w") as f:
        f.write(str(proxy.server_address[1]))
    os.rename(port_file + ".proxy.part", port_file + ".proxy")


def main():
    cert, key, port_file = sys.argv[1:4]
    start_proxy(port_file)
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
