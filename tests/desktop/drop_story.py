#!/usr/bin/env python3
"""Drops a file or folder on a window as a file manager does, through the XDND protocol
(version 5): enter, position, drop, the path handed over as text/uri-list when the
window asks for the selection, and the window's finish awaited. Exits 0 when the window
took the drop, 1 with a line saying what happened otherwise.
usage: drop_story.py WINDOW_ID PATH"""
import ctypes
import ctypes.util
import sys
import time
import urllib.parse

CLIENT_MESSAGE, SELECTION_REQUEST, SELECTION_NOTIFY = 33, 30, 31
PROP_MODE_REPLACE = 0


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage),
                ("request", SelectionRequest), ("notify", SelectionNotify),
                ("pad", ctypes.c_long * 24)]


def library():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + \
        [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                       ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_char_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class Source:
    def __init__(self, x11, display, target):
        self.x11, self.display, self.target = x11, display, target
        self.window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display),
                                              0, 0, 1, 1, 0, 0, 0)
        self.atom = lambda name: x11.XInternAtom(display, name.encode(), 0)

    def send(self, name, *data):
        event = Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = self.target
        event.client.message_type = self.atom(name)
        event.client.format = 32
        event.client.data[0] = self.window
        for index, value in enumerate(data, 1):
            event.client.data[index] = value
        self.x11.XSendEvent(self.display, self.target, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.display)

    def wait_for(self, name, uri, seconds=5):
        """The window's message `name`, answering its selection requests meanwhile."""
        until = time.monotonic() + seconds
        event = Event()
        while time.monotonic() < until:
            if not self.x11.XPending(self.display):
                time.sleep(0.01)
                continue
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == SELECTION_REQUEST:
                self.hand_over(event.request, uri)
            elif event.type == CLIENT_MESSAGE and event.client.message_type == self.atom(name):
                return list(event.client.data)
        return None

    def hand_over(self, request, uri):
        self.x11.XChangeProperty(self.display, request.requestor, request.property,
                                 request.target, 8, PROP_MODE_REPLACE, uri, len(uri))
        reply = Event()
        reply.notify.type = SELECTION_NOTIFY
        reply.notify.requestor = request.requestor
        reply.notify.selection = request.selection
        reply.notify.target = request.target
        reply.notify.property = request.property
        reply.notify.time = request.time
        self.x11.XSendEvent(self.display, request.requestor, 0, 0, ctypes.byref(reply))
        self.x11.XFlush(self.display)


def main():
    target, path = int(sys.argv[1]), sys.argv[2]
    uri = ("file://" + urllib.parse.quote(path) + "\r\n").encode()
    x11 = library()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    source = Source(x11, display, target)
    x11.XSetSelectionOwner(display, source.atom("XdndSelection"), source.window, 0)
    source.send("XdndEnter", 5 << 24, source.atom("text/uri-list"))
    source.send("XdndPosition", 0, (100 << 16) | 100, 0, source.atom("XdndActionCopy"))
    status = source.wait_for("XdndStatus", uri)
    if status is None or not status[1] & 1:
        print("the window did not accept the drop: %s" % status)
        sys.exit(1)
    source.send("XdndDrop", 0, 0)
    finished = source.wait_for("XdndFinished", uri)
    x11.XCloseDisplay(display)
    if finished is None:
        print("the window did not finish the drop")
        sys.exit(1)


main()
