#!/usr/bin/env python3
"""The web server's side of the FTP tunnel, for tests: GET /run runs the uploaded vstup.txt
against a MariaDB database with the mariadb client and answers with nothing (success) or the
error text; with ?type=line it answers the query's values as "value"; pairs. GET /fail answers
500 with an empty body, as a broken web server would. Prints its port, then serves until killed."""
import argparse
import http.server
import os
import subprocess
import urllib.parse

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--mysql-port", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--database", required=True)
args = parser.parse_args()


def client(extra):
    return ["mariadb", "--no-defaults", "--protocol=TCP", "-h", "127.0.0.1", "-P", args.mysql_port,
            "-u", args.user, "--password=" + args.password, "--default-character-set=cp1250"] + extra + [args.database]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        if url.path != "/run":
            self.answer(500, b"")
            return
        kind = urllib.parse.parse_qs(url.query).get("type", [""])[0]
        with open(os.path.join(args.dir, "vstup.txt"), "rb") as f:
            script = f.read()
        if kind == "line":
            p = subprocess.run(client(["-N", "-B", "-r"]), input=script, capture_output=True)
            if p.returncode != 0:
                self.answer(200, p.stderr)
                return
            values = [v for v in p.stdout.split(b"\n") if v]
            self.answer(200, b"".join(b'"' + v.replace(b'"', b'""') + b'";' for v in values))
            return
        p = subprocess.run(client([]), input=script, capture_output=True)
        self.answer(200, p.stderr if p.returncode != 0 else b"")


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
