#!/usr/bin/env python3
"""Runs a command and prints the milliseconds from its start until the X display first
shows a picture that is not a single colour (on a display whose root is black, the
first frame of a window). Polls every POLL_MS (default 2) with XGetImage: a band of
BAND rows (default 8) across the whole width at the middle of the screen, which a
centred window always crosses. The whole screen would cost Xvfb, which serves one
request at a time, some 5 ms a picture: the game's own requests would wait behind
the polling, and the start-up it measures would be slower than a player's. The time
printed is when the request that first saw it was sent: the frame came at most one
poll before.

usage: first_frame.py [--poll MS] [--band ROWS] [--timeout S] -- COMMAND...
Exits 1 when no picture appeared within the timeout or the command ended first."""
import ctypes
import subprocess
import sys
import time


class Screen:
    def __init__(self, band):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("first_frame.py: cannot open the display")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.width = self.x.XDisplayWidth(self.display, 0)
        self.band = min(int(band), self.x.XDisplayHeight(self.display, 0))
        self.top = (self.x.XDisplayHeight(self.display, 0) - self.band) // 2

    def uniform(self):
        zpixmap = 2
        image = self.x.XGetImage(self.display, self.root, 0, self.top, self.width, self.band,
                                 0xFFFFFFFF, zpixmap)
        if not image:
            return True
        # XImage: four ints, then the data pointer; bytes_per_line is the 12th int.
        data = ctypes.c_void_p.from_address(image + 16).value
        per_line = ctypes.c_int.from_address(image + 44).value
        pixels = ctypes.string_at(data, per_line * self.band)
        self.x.XFree(data)
        self.x.XFree(image)
        return pixels.count(pixels[:4]) * 4 == len(pixels)


def main():
    args = sys.argv[1:]
    poll_ms, band, timeout = 2.0, 8, 10.0
    while args and args[0] != "--":
        option, value = args[0], float(args[1])
        if option == "--poll":
            poll_ms = value
        elif option == "--band":
            band = value
        elif option == "--timeout":
            timeout = value
        else:
            sys.exit(__doc__)
        args = args[2:]
    command = args[1:]
    if not command:
        sys.exit(__doc__)
    screen = Screen(band)
    if not screen.uniform():
        sys.exit("first_frame.py: the display already shows something")
    start = time.perf_counter()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    status = 1
    while time.perf_counter() - start < timeout and game.poll() is None:
        asked = time.perf_counter()
        if not screen.uniform():
            print(f"{(asked - start) * 1000:.1f}")
            status = 0
            break
        time.sleep(max(0.0, poll_ms / 1000 - (time.perf_counter() - asked)))
    game.terminate()
    game.wait()
    return status


sys.exit(main())
