#!/usr/bin/env python3
"""Plays a print service that takes every connection and never answers:
listens on a free loopback port, writes the port to PORT_FILE, and holds
whatever connects until it is killed.

    silent_print_service.py PORT_FILE
"""
import os
import signal
import socket
import sys

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
port_file = sys.argv[1]
with open(port_file + ".tmp", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
