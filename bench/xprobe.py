"""What the user-level timing scripts need of X: fake keys through XTest, the program's
windows (by _NET_WM_PID) on both screens of the desktop, and a checksum of a screen area
read with XGetImage. Plain ctypes against libX11 and libXtst, so nothing has to be built."""

import ctypes
import struct
import time
import zlib

_x = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Windows vanish between listing and asking about them; such errors are expected.
_ignore_errors = _ErrorHandler(lambda d, e: 0)

_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XRootWindow.restype = Window
_x.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XInternAtom.restype = Atom
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XQueryTree.argtypes = [
    ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
    ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                    ctypes.POINTER(XWindowAttributes)]
_x.XGetImage.restype = ctypes.POINTER(XImage)
_x.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                         ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
_x.XStringToKeysym.restype = ctypes.c_ulong
_x.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x.XKeysymToKeycode.restype = ctypes.c_ubyte
_x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int)]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XSetErrorHandler.argtypes = [_ErrorHandler]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                    ctypes.c_ulong]
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
_x.XTranslateCoordinates.argtypes = [
    ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]

ALL_PLANES = ctypes.c_ulong(-1).value
Z_PIXMAP = 2
IS_VIEWABLE = 2


class Display:
    def __init__(self, name):
        self.dpy = _x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        _x.XSetErrorHandler(_ignore_errors)
        self.atoms = {}

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = _x.XInternAtom(self.dpy, name.encode(), 0)
        return self.atoms[name]

    def root(self, screen):
        return _x.XRootWindow(self.dpy, screen)

    def _property(self, window, name, kind):
        actual, fmt = Atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if _x.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 65536, 0,
                                 kind, ctypes.byref(actual), ctypes.byref(fmt),
                                 ctypes.byref(count), ctypes.byref(after),
                                 ctypes.byref(data)) != 0 or not data.value:
            return None, 0, 0
        return data, fmt.value, count.value

    def _longs(self, window, name):
        data, fmt, count = self._property(window, name, 0)
        if data is None:
            return []
        values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count]) \
            if fmt == 32 else []
        _x.XFree(data)
        return values

    def title(self, window):
        data, fmt, count = self._property(window, "_NET_WM_NAME", 0)
        if data is None:
            data, fmt, count = self._property(window, "WM_NAME", 0)
        if data is None:
            return ""
        text = ctypes.string_at(data, count).decode("utf-8", "replace") if fmt == 8 else ""
        _x.XFree(data)
        return text

    def pid(self, window):
        values = self._longs(window, "_NET_WM_PID")
        return values[0] if values else None

    def viewable(self, window):
        attributes = XWindowAttributes()
        if not _x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == IS_VIEWABLE

    def _children(self, window):
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not _x.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            return []
        found = list(children[:count.value])
        if children:
            _x.XFree(children)
        return found

    def window_ids(self, pid, screens=(0, 1)):
        """(title, window, screen) of the viewable top-level windows of the process. The
        window manager's frames are looked into, so managed and unmanaged windows count."""
        found = []
        for screen in screens:
            for top in self._children(self.root(screen)):
                for w in [top] + self._children(top):
                    if self.pid(w) == pid and self.viewable(w):
                        found.append((self.title(w), w, screen))
                        break
        return found

    def windows(self, pid, screens=(0, 1)):
        return [title for title, _, _ in self.window_ids(pid, screens)]

    def active(self, screen=0):
        """The window the window manager names active (_NET_ACTIVE_WINDOW), or 0."""
        values = self._longs(self.root(screen), "_NET_ACTIVE_WINDOW")
        return values[0] if values else 0

    def input_focus(self):
        """The window that has the keyboard focus (XGetInputFocus): where the next key goes."""
        focus, revert = Window(), ctypes.c_int()
        _x.XGetInputFocus(self.dpy, ctypes.byref(focus), ctypes.byref(revert))
        return focus.value

    def stacking(self, screen=0):
        """The managed windows bottom to top (_NET_CLIENT_LIST_STACKING)."""
        return self._longs(self.root(screen), "_NET_CLIENT_LIST_STACKING")

    def transient_for(self, window):
        """The window a dialog stands over (WM_TRANSIENT_FOR), or 0."""
        values = self._longs(window, "WM_TRANSIENT_FOR")
        return values[0] if values else 0

    def frame(self, window, screen=0):
        """The window manager's frame around a managed window (the child of the root that
        holds it), or the window itself."""
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        w = window
        while True:
            if not _x.XQueryTree(self.dpy, w, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
                return window
            if children:
                _x.XFree(children)
            if parent.value in (0, root.value):
                return w
            w = parent.value

    def geometry(self, window, screen=0):
        """(x, y, width, height) of the window on its screen."""
        attributes = XWindowAttributes()
        if not _x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes)):
            return 0, 0, 0, 0
        x, y = self.origin(window, screen)
        return x, y, attributes.width, attributes.height

    def origin(self, window, screen=0):
        """The top left corner of the window's inside on its screen."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        _x.XTranslateCoordinates(self.dpy, window, self.root(screen), 0, 0, ctypes.byref(x),
                                 ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value

    def click(self, x, y, button=1, screen=0):
        _xtst.XTestFakeMotionEvent(self.dpy, screen, x, y, 0)
        _xtst.XTestFakeButtonEvent(self.dpy, button, 1, 0)
        _xtst.XTestFakeButtonEvent(self.dpy, button, 0, 0)
        _x.XFlush(self.dpy)

    def key(self, names, hold=0.0):
        """Presses the keys (X keysym names: "Control_L", "N") together, then lets them go."""
        codes = [_x.XKeysymToKeycode(self.dpy, _x.XStringToKeysym(n.encode())) for n in names]
        for c in codes:
            _xtst.XTestFakeKeyEvent(self.dpy, c, 1, 0)
        _x.XFlush(self.dpy)
        if hold:
            time.sleep(hold)
        for c in reversed(codes):
            _xtst.XTestFakeKeyEvent(self.dpy, c, 0, 0)
        _x.XFlush(self.dpy)

    def pixels(self, screen, x, y, width, height):
        """The area as rows of 32-bit pixels (blue, green, red, unused; a 24-bit screen), with
        the length of a row in bytes; (None, 0) when it cannot be read."""
        image = _x.XGetImage(self.dpy, self.root(screen), x, y, width, height, ALL_PLANES,
                             Z_PIXMAP)
        if not image:
            return None, 0
        i = image.contents
        data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        stride = i.bytes_per_line
        _x.XDestroyImage(image)
        return data, stride

    def checksum(self, screen, x, y, width, height):
        data, _ = self.pixels(screen, x, y, width, height)
        return None if data is None else zlib.crc32(data)

    def brightest(self, screen, x, y, width, height):
        """The largest colour value (0 to 255) in the area: 0 when it is all black."""
        data, _ = self.pixels(screen, x, y, width, height)
        if not data:
            return 0
        return max(max(data[c::4]) for c in range(3))

    def save_png(self, screen, x, y, width, height, path):
        """Writes the area as an RGB PNG (a screenshot without any image tool)."""
        data, stride = self.pixels(screen, x, y, width, height)
        if data is None:
            return False
        rows = bytearray()
        for row in range(height):
            line = data[row * stride:row * stride + width * 4]
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows += b"\0" + rgb

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body)))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" +
                    chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
        return True


def wait_for(condition, timeout, step=0.001):
    """Polls until condition() is true; returns the seconds waited, or None on timeout."""
    start = time.monotonic()
    while True:
        if condition():
            return time.monotonic() - start
        if time.monotonic() - start > timeout:
            return None
        time.sleep(step)
