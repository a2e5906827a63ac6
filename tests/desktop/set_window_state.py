# set_window_state.py: marks an X window minimised ("iconic") or shown ("normal") through its WM_STATE
# property, which is how a window manager tells a program that its window was minimised or restored.
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

STATES = {"normal": 1, "iconic": 3}
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = int(sys.argv[1])
wm_state = x11.XInternAtom(display, b"WM_STATE", 0)
value = (ctypes.c_long * 2)(STATES[sys.argv[2]], 0)  # the state, and no icon window
x11.XChangeProperty(display, window, wm_state, wm_state, 32, 0, ctypes.byref(value), 2)  # PropModeReplace
x11.XFlush(display)
x11.XCloseDisplay(display)
