#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The truck-list server for the Windows HTTPS tests under Wine.

Serves one file at /mymods/Trucks.txt over TLS 1.2 or newer on 127.0.0.1,
with a fixed Last-Modified header and a Content-Length (Schannel reports an
error when a server just closes the connection after the body). Anything
else is a 404. Writes the port it listens on to PORT_FILE, then serves until
it is ended.

Usage: tls_server.py CERT KEY BODY_FILE LAST_MODIFIED PORT_FILE
"""
import http.server
import ssl
import sys

cert, key, body_file, last_modified, port_file = sys.argv[1:6]
with open(body_file, "rb") as f:
    body = f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, with_body):
        if self.path == "/mymods/Trucks.txt":
            status, payload = 200, body
        else:
            status, payload = 404, b"not found\n"
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(payload)))
        if status == 200:
            self.send_header("Last-Modified", last_modified)
        self.end_headers()
        if with_body:
            self.wfile.write(payload)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.minimum_version = ssl.TLSVersion.TLSv1_2
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
