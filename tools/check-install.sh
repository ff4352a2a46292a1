#!/usr/bin/env bash
# Installs the Debian package into a throwaway Debian 12 root and checks it
# as a new user sees it. The root is an overlay: this machine's / as the
# read-only lower layer, a scratch folder as the upper one, entered with
# chroot inside a mount and PID namespace of its own, so that nothing of it
# outlives the script and this machine's own system is never written.
#
#   bash tools/check-install.sh [zod9_<version>_amd64.deb]
#
# Without a package it builds one in build-deb/ (Release, as the README's
# Install section does). Runs as root on Debian 12; there is no network, so
# apt takes the dependencies from this machine's package cache: the Qt,
# libzip and xdg-utils packages the program depends on are first purged in
# the root, so that apt has to resolve and install them again. Not part of
# the test suite (it builds the whole program once more).
#
# In the root, as an ordinary user in their home: `zod9 --version`, the
# report of a shipped example, the window under Xvfb (a screenshot is kept),
# `xdg-mime query default application/x-zod9-shaft`, and a cell of the
# material table edited through the window with keys (Annuler, then OK):
# the user's copy changes, the shipped table keeps its checksum.
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  inside=1
  shift
else
  inside=0
fi

if [ "$inside" = 0 ]; then
  [ "$(id -u)" = 0 ] || { echo "check-install: run as root (mount, chroot)" >&2; exit 2; }
  src=$(cd "$(dirname "$0")/.." && pwd)
  deb=${1:-}
  if [ -z "$deb" ]; then
    start=$(date +%s)
    cmake -S "$src" -B "$src/build-deb" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_TESTS=OFF -DZOD9_PYTHON=OFF \
      ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
    cmake --build "$src/build-deb" -j "${ZOD9_PACKAGE_JOBS:-2}"
    rm -f "$src"/build-deb/zod9_*.deb
    (cd "$src/build-deb" && cpack -G DEB >/dev/null)
    deb=$(ls "$src"/build-deb/zod9_*_amd64.deb)
    echo "figure: package built in $(($(date +%s) - start)) s"
  fi
  deb=$(readlink -f "$deb")
  [ -f "$deb" ] || { echo "check-install: no package $deb" >&2; exit 2; }
  work=$(mktemp -d /tmp/zod9-install.XXXXXX)
  status=0
  # A PID namespace: when the script inside ends, every process it started
  # (X server, program) ends with it, and the mounts go with the namespace.
  unshare --mount --pid --fork --mount-proc bash "$0" --inside "$work" "$deb" || status=$?
  shots=${ZOD9_SHOTS:-/tmp/zod9-install-shots}
  if ls "$work"/*.png >/dev/null 2>&1; then
    mkdir -p "$shots" && cp "$work"/*.png "$shots/" && echo "screenshots: $shots"
  fi
  if grep -q "$work" /proc/mounts; then
    echo "FAIL: mounts of $work left behind" >&2
    status=1
  else
    rm -rf "$work"
    echo "torn down: $work removed, no mount left"
  fi
  exit "$status"
fi

# ---- inside the namespace ----
work=$1
deb=$2
root=$work/root
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
figure() { echo "figure: $*"; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

mkdir -p "$work/upper" "$work/ovl" "$root"
mount --make-rprivate /
mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/ovl" "$root"
# The root sees no project, no other user's files and no scratch of the host.
for dir in tmp work root run home; do mount -t tmpfs tmpfs "$root/$dir"; done
chmod 1777 "$root/tmp"
mount --rbind /dev "$root/dev"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

version=$(dpkg-deb --field "$deb" Version)
cp "$deb" "$root/tmp/"
debname=/tmp/$(basename "$deb")
figure "package $(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $(dpkg-deb --field "$deb" Depends)"
in_root dpkg -s zod9 >/dev/null 2>&1 && fail "zod9 is already installed in the root"

# The desktop libraries the package depends on leave the root, so that apt
# must resolve and install them from the package cache.
depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | awk '{print $1}' |
          grep -E '^(libqt6|qt6-|libzip|xdg-utils)' | tr '\n' ' ')
before=$(in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
t=$(now)
in_root apt-get purge -y -q $depends >"$work/purge.log" 2>&1 ||
  { tail -20 "$work/purge.log" >&2; fail "apt-get purge $depends"; }
after=$(in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii')
figure "purged $depends: $((before - after)) packages left the root ($before -> $after) in $(since "$t") s"
for name in $depends; do
  in_root dpkg -s "$name" >/dev/null 2>&1 && fail "$name still installed after the purge"
done

t=$(now)
status=0
in_root apt-get install -y -q --no-install-recommends -o Acquire::Retries=0 \
  -o Acquire::http::Timeout=10 "$debname" \
  >"$work/install.log" 2>&1 || status=$?
figure "apt-get install ./$(basename "$deb"): exit $status in $(since "$t") s, \
$(grep -c '^Unpacking' "$work/install.log") packages unpacked"
grep -E '^(Unpacking|Setting up) ' "$work/install.log" | sed 's/^/  /' | head -40
[ "$status" = 0 ] || { tail -30 "$work/install.log" >&2; fail "apt-get install"; }
for name in zod9 $depends; do
  in_root dpkg -s "$name" 2>/dev/null | grep -q '^Status: install ok installed' ||
    fail "$name not installed"
done
figure "installed size: $(in_root dpkg-query -W -f='${Installed-Size}' zod9) KiB"

# An ordinary user in a home of their own.
in_root useradd -m -s /bin/bash zuser
user=zuser
home=/home/$user
as_user() { chroot --userspec=$user:$user "$root" /usr/bin/env -i HOME=$home USER=$user \
  LOGNAME=$user PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/run-$user \
  bash -c "cd ~ && $*"; }
mkdir -p "$root/tmp/run-$user"
in_root chown $user:$user /tmp/run-$user
chmod 700 "$root/tmp/run-$user"
shipped_sums() { (cd "$root/usr/share/zod9" && find . -type f -exec md5sum {} + | sort); }
shipped_before=$(shipped_sums)

out=$(as_user zod9 --version) || fail "zod9 --version ended with $?"
echo "zod9 --version: $out"
[ "$out" = "zod9 $version" ] || fail "zod9 --version printed '$out'"

t=$(now)
status=0
as_user zod9 /usr/share/zod9/examples/gearbox_input_shaft.ax9 /I /NOGUI || status=$?
report=$root$home/gearbox_input_shaft.txt
figure "report run: exit $status in $(since "$t") s, $home/gearbox_input_shaft.txt \
$(stat -c %s "$report" 2>/dev/null || echo missing) bytes"
[ "$status" = 0 ] || fail "report run ended with $status"
[ -s "$report" ] || fail "no report in the user's home"
[ -s "$root$home/.config/zod9/ax9.cfg" ] || fail "no configuration made for the user"

default=$(as_user xdg-mime query default application/x-zod9-shaft) || true
echo "xdg-mime query default application/x-zod9-shaft: $default"
[ "$default" = zod9.desktop ] || fail "xdg-mime names '$default'"
# The type registered with shared-mime-info by the package's trigger. (Outside
# a desktop session xdg-mime asks file(1) for a file's type, which knows no
# globs: the database itself is checked.)
grep -E '^[0-9]+:application/x-zod9-shaft:\*\.ax9$' "$root/usr/share/mime/globs2" ||
  fail "*.ax9 is not registered in the shared MIME database"

# The window under Xvfb, driven with keys through the XTEST extension.
cat >"$root/tmp/keys.py" <<'EOF'
# keys.py focus <window id> | key specs ("alt+b", "Right", "7", "sleep:1")
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
d = x11.XOpenDisplay(None)
if not d:
    sys.exit("no display")
mods = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
def code(name):
    c = x11.XKeysymToKeycode(d, x11.XStringToKeysym(name.encode()))
    if not c:
        sys.exit("no key " + name)
    return c
args = sys.argv[1:]
if args[:1] == ["focus"]:
    w = int(args[1], 0)
    x11.XRaiseWindow(d, w)
    x11.XSetInputFocus(d, w, 2, 0)  # RevertToParent, CurrentTime
    x11.XSync(d, 0)
    sys.exit(0)
for spec in args:
    if spec.startswith("sleep:"):
        time.sleep(float(spec[6:]))
        continue
    parts = spec.split("+")
    held = [code(mods[m]) for m in parts[:-1]]
    for c in held:
        xtst.XTestFakeKeyEvent(d, c, 1, 0)
    c = code(parts[-1])
    xtst.XTestFakeKeyEvent(d, c, 1, 0)
    xtst.XTestFakeKeyEvent(d, c, 0, 0)
    for c in reversed(held):
        xtst.XTestFakeKeyEvent(d, c, 0, 0)
    x11.XSync(d, 0)
    time.sleep(0.25)
EOF
export_display="DISPLAY=:57"
window_of() {  # the id of the top-level window whose name contains $1, empty if none
  as_user "$export_display xwininfo -root -children" 2>/dev/null |
    awk -v name="$1" 'index($0, name) && $1 ~ /^0x/ {print $1; exit}'
}
wait_window() {  # waits up to $2 s for a window named like $1 (or for none with "gone")
  local i
  for ((i = 0; i < $2 * 4; i++)); do
    if [ "${3:-}" = gone ]; then [ -z "$(window_of "$1")" ] && return 0
    else [ -n "$(window_of "$1")" ] && return 0; fi
    sleep 0.25
  done
  return 1
}
keys() { as_user "$export_display /usr/bin/python3 /tmp/keys.py $*"; }

mkdir -p "$root/tmp/fb"
chmod 777 "$root/tmp/fb"
as_user "exec Xvfb :57 -screen 0 1280x800x24 -fbdir /tmp/fb -nolisten tcp" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for ((i = 0; i < 40; i++)); do [ -S "$root/tmp/.X11-unix/X57" ] && break; sleep 0.25; done
t=$(now)
as_user "$export_display exec zod9" >"$work/window.log" 2>&1 &
program=$!
title="calcul d'arbre"
if wait_window "$title" 30; then
  figure "main window shown after $(since "$t") s"
else
  fail "no main window within 30 s"
fi
# Taken now: the program's message boxes carry the same title.
main_window=$(window_of "$title")
sleep 2
kill -0 "$program" 2>/dev/null || fail "the program ended at start (see $work/window.log)"
cat >"$work/xwd2png.py" <<'EOF'
# The X server's frame buffer (XWD, 32 bits a pixel) as a PNG.
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
header = struct.unpack(">25I", data[:100])
size, width, height, bpl, ncolors = header[0], header[4], header[5], header[12], header[19]
pixels = data[size + ncolors * 12:]
rows = b"".join(b"\0" + bytes(v for p in range(width) for v in (
    pixels[y * bpl + 4 * p + 2], pixels[y * bpl + 4 * p + 1], pixels[y * bpl + 4 * p]))
    for y in range(height))
chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(
    ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(
    ">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) +
    chunk(b"IEND", b""))
EOF
shot() { /usr/bin/python3 "$work/xwd2png.py" "$root/tmp/fb/Xvfb_screen0" "$work/$1" || fail "no screenshot $1"; }
shot window.png

material() {  # the Rm field of the first material in a table, as stored
  /usr/bin/python3 -c 'import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding="cp850")
print(next(iter(t))["RM"])' "$1"
}
shipped_table=$root/usr/share/zod9/ax9wst.dbf
user_copy=$root$home/.local/share/zod9/ax9wst.dbf
shipped_sum=$(md5sum <"$shipped_table")
rm_before=$(material "$shipped_table")
open_materials() {  # Database > AX9WST from the main window
  keys focus "$main_window"
  keys alt+b sleep:0.5 a
  wait_window AX9WST 15 || { fail "the material table did not open"; return 1; }
  keys focus "$(window_of AX9WST)"
}
# An edit of Rm in the first row, left with Esc: the question, "Non".
if open_materials; then
  keys Right Right 7 7 7 Return sleep:0.3 Escape sleep:0.8 n
  wait_window AX9WST 10 gone || { fail "the table dialog stayed open after Esc and No"; keys Escape; }
fi
[ -e "$user_copy" ] && fail "an edit left with Esc made a user's copy"
[ "$(md5sum <"$shipped_table")" = "$shipped_sum" ] || fail "the shipped table changed"
# The same edit confirmed with OK (Enter).
if open_materials; then
  keys Right Right 7 7 7 Return sleep:0.5
  shot table-edited.png
  keys Return
  wait_window AX9WST 10 gone || fail "the table dialog stayed open after OK"
fi
if [ -s "$user_copy" ]; then
  echo "material table: shipped Rm $rm_before, user's copy Rm $(material "$user_copy"), \
user's copy $(stat -c %s "$user_copy") bytes"
  [ "$(material "$user_copy")" = 777 ] || fail "the user's copy does not hold the edit"
else
  fail "OK made no user's copy of the material table"
fi
[ "$(md5sum <"$shipped_table")" = "$shipped_sum" ] || fail "the shipped table changed"
[ "$(material "$shipped_table")" = "$rm_before" ] || fail "the shipped Rm changed"

kill -0 "$program" 2>/dev/null || fail "the program ended while it was driven"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true

[ "$(shipped_sums)" = "$shipped_before" ] || fail "the shipped data changed"
figure "upper layer (all the root wrote): $(du -sh "$work/upper" | cut -f1)"

[ "$failures" = 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install checks passed"
