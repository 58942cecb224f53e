#!/usr/bin/env python3
"""A client of the player's text socket, with the standard library alone: connects to
127.0.0.1:PORT, writes each of the first COUNT text messages to DIR/1.txt, DIR/2.txt...
as it comes, and ends. usage: text_socket_client.py PORT COUNT DIR"""
import base64
import hashlib
import os
import socket
import struct
import sys

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        more = connection.recv(count - len(data))
        if not more:
            raise EOFError("the connection ended")
        data += more
    return data


def handshake(connection):
    key = base64.b64encode(os.urandom(16))
    connection.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                       b"Connection: Upgrade\r\nSec-WebSocket-Key: " + key +
                       b"\r\nSec-WebSocket-Version: 13\r\n\r\n")
    answer = b""
    while not answer.endswith(b"\r\n\r\n"):
        answer += read_exactly(connection, 1)
    accept = base64.b64encode(hashlib.sha1(key + GUID).digest())
    if not answer.startswith(b"HTTP/1.1 101") or b"Sec-WebSocket-Accept: " + accept not in answer:
        raise RuntimeError("not accepted: " + answer.decode(errors="replace"))


def message(connection):
    first, second = read_exactly(connection, 2)
    size = second & 0x7F
    if size == 126:
        size = struct.unpack(">H", read_exactly(connection, 2))[0]
    elif size == 127:
        size = struct.unpack(">Q", read_exactly(connection, 8))[0]
    payload = read_exactly(connection, size)
    if first & 0x0F != 1:
        raise RuntimeError("not a text frame: %#x" % first)
    return payload


def main():
    port, count, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    with socket.create_connection(("127.0.0.1", port), timeout=20) as connection:
        handshake(connection)
        for number in range(1, count + 1):
            text = message(connection)
            with open(os.path.join(folder, "%d.txt.part" % number), "wb") as file:
                file.write(text)
            os.rename(os.path.join(folder, "%d.txt.part" % number),
                      os.path.join(folder, "%d.txt" % number))


if __name__ == "__main__":
    main()
