#!/usr/bin/env python3
"""A one-request HTTPS server on the loopback address, for the robot client's test.

    https_sink.py CERT KEY OUTDIR

Writes the port it listens on to OUTDIR/port, answers one POST with
{"errcode":0}, writes the request line to OUTDIR/path and the body to
OUTDIR/body, and exits. It gives up after 20 seconds without a request.
"""
import http.server
import os
import ssl
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        out = self.server.outdir
        with open(os.path.join(out, "path"), "w") as f:
            f.write(self.path)
        with open(os.path.join(out, "content-type"), "w") as f:
            f.write(self.headers.get("Content-Type", ""))
        with open(os.path.join(out, "body"), "wb") as f:
            f.write(body)
        reply = b'{"errcode":0}'
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


def main():
    cert, key, outdir = sys.argv[1:4]
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    server.outdir = outdir
    server.timeout = 20
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(outdir, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(os.path.join(outdir, "port.tmp"), os.path.join(outdir, "port"))
    server.handle_request()


if __name__ == "__main__":
    main()
