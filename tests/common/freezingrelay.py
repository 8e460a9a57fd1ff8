#!/usr/bin/python3
# A TCP relay on loopback between the program under test and a server: it passes one connection
# both ways, and once a number of the server's bytes have passed it stops the whole test process
# (SIGSTOP), as a busy machine stops a program, passes the next bytes while the process stands
# still (none, for a server that stays silent), wakes the process (SIGCONT) and then passes the
# rest (or nothing). The stop waits for the server's bytes to be there to pass. Prints "PORT <n>"
# (or "LISTENING" on a local socket) when it listens and "WOKE" once the process runs again.
# Connections after the first are passed through untouched.
#
# With --pending-connects the relay's queue of connections is kept full, so that a connect to it
# stays pending (its SYN is dropped and sent again later). At a line on its input the relay stops
# the process, makes room (the connect is made when the SYN comes again) and passes that
# connection through, or keeps the queue full (silent); it wakes the process after the stop.

import argparse
import os
import signal
import socket
import sys
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument('--target-port', type=int, default=0)
parser.add_argument('--unix', help='listen on this local socket instead of a TCP port')
parser.add_argument('--target-unix', help='the server is on this local socket')
parser.add_argument('--pid', type=int, required=True)
parser.add_argument('--before', type=int, required=True, help="the server's bytes passed before the stop")
parser.add_argument('--during', type=int, default=0, help="the server's bytes passed while the process stands")
parser.add_argument('--freeze-ms', type=int, required=True)
parser.add_argument('--after-ms', type=int, default=300, help='the wait after the wake before the rest')
parser.add_argument('--silent', action='store_true', help='nothing more after the stop')
parser.add_argument('--pending-connects', action='store_true', help='connects stay pending until the stop')
args = parser.parse_args()

frozen = False


def wake(*_):
    global frozen
    if frozen:
        frozen = False
        os.kill(args.pid, signal.SIGCONT)


def end(*_):
    wake()
    os._exit(0)


signal.signal(signal.SIGTERM, end)
signal.signal(signal.SIGHUP, end)


class Pipe:
    """What the server sent, passed on to the client when the relay says so."""

    def __init__(self, server, client):
        self.server = server
        self.client = client
        self.buffer = bytearray()
        self.ended = False
        self.lock = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            try:
                data = self.server.recv(65536)
            except OSError:
                data = b''
            with self.lock:
                if not data:
                    self.ended = True
                else:
                    self.buffer += data
                self.lock.notify_all()
            if not data:
                return

    def waitForMore(self, until):
        with self.lock:
            while not self.buffer and not self.ended and time.monotonic() < until:
                self.lock.wait(until - time.monotonic())

    def passOn(self, count, until=None):
        """Passes up to count bytes (None: everything until the server ends), waiting for them
        no longer than until (a time.monotonic() value)."""
        passed = 0
        while count is None or passed < count:
            with self.lock:
                while not self.buffer and not self.ended:
                    left = None if until is None else until - time.monotonic()
                    if left is not None and left <= 0:
                        return
                    self.lock.wait(left)
                if not self.buffer:
                    return
                take = len(self.buffer) if count is None else min(len(self.buffer), count - passed)
                piece = bytes(self.buffer[:take])
                del self.buffer[:take]
            self.client.sendall(piece)
            passed += take


def forward(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    try:
        target.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def connectToServer():
    if args.target_unix:
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(args.target_unix)
        return server
    return socket.create_connection(('127.0.0.1', args.target_port))


def passThrough(client):
    server = connectToServer()
    threading.Thread(target=forward, args=(client, server), daemon=True).start()
    threading.Thread(target=forward, args=(server, client), daemon=True).start()


def relayFreezing(client):
    global frozen
    server = connectToServer()
    asking = threading.Thread(target=forward, args=(client, server), daemon=True)
    asking.start()
    pipe = Pipe(server, client)
    pipe.passOn(args.before)
    # the program reads what came before it stops; the next bytes are there to pass
    time.sleep(0.3)
    pipe.waitForMore(time.monotonic() + 60)
    frozen = True
    os.kill(args.pid, signal.SIGSTOP)
    try:
        # the test's own server may stand still with the process: the stop ends on time anyway
        wakeAt = time.monotonic() + args.freeze_ms / 1000.0
        if not args.silent:
            pipe.passOn(args.during, wakeAt)
        time.sleep(max(0.0, wakeAt - time.monotonic()))
    finally:
        wake()
    print('WOKE', flush=True)
    if args.silent:
        # the connection stays open until the program leaves it
        asking.join()
        return
    time.sleep(args.after_ms / 1000.0)
    pipe.passOn(None)
    client.close()


def relayPendingConnects():
    global frozen
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', 0))
    listener.listen(0)
    port = listener.getsockname()[1]
    fillers = []
    for _ in range(3):
        filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        filler.setblocking(False)
        try:
            filler.connect(('127.0.0.1', port))
        except BlockingIOError:
            pass
        fillers.append(filler)
    fillerPorts = set()
    for filler in fillers:
        try:
            fillerPorts.add(filler.getsockname()[1])
        except OSError:
            pass
    print('PORT %d' % port, flush=True)
    sys.stdin.readline()
    frozen = True
    os.kill(args.pid, signal.SIGSTOP)
    try:
        wakeAt = time.monotonic() + args.freeze_ms / 1000.0
        if not args.silent:
            for filler in fillers:
                filler.close()
            while time.monotonic() < wakeAt:
                listener.settimeout(max(0.01, wakeAt - time.monotonic()))
                try:
                    client, address = listener.accept()
                except (socket.timeout, OSError):
                    continue
                if address[1] in fillerPorts:
                    client.close()
                else:
                    listener.settimeout(None)
                    passThrough(client)
        time.sleep(max(0.0, wakeAt - time.monotonic()))
    finally:
        wake()
    print('WOKE', flush=True)
    if args.silent:
        # the queue stays full: no connect is ever made
        while True:
            time.sleep(60)
    listener.settimeout(None)
    while True:
        client, address = listener.accept()
        if address[1] in fillerPorts:
            client.close()
        else:
            passThrough(client)


if args.pending_connects:
    relayPendingConnects()
    sys.exit(0)

if args.unix:
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if os.path.exists(args.unix):
        os.unlink(args.unix)
    listener.bind(args.unix)
    os.chmod(args.unix, 0o600)
    listener.listen(8)
    print('LISTENING', flush=True)
else:
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(('127.0.0.1', 0))
    listener.listen(8)
    print('PORT %d' % listener.getsockname()[1], flush=True)
first = True
while True:
    client, _ = listener.accept()
    if first:
        first = False
        threading.Thread(target=relayFreezing, args=(client,), daemon=True).start()
    else:
        passThrough(client)
