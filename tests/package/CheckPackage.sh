#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (Release, no tests)
# and checks it without installing it into this system: its fields and
# declared dependencies, its files, the desktop entry and the MIME type, and
# the program unpacked into a scratch root, run by a user with a scratch home.
#   check-package.sh <source dir> <work dir>
# Runs only with ZOD9_PACKAGE_TEST=1 (it builds the whole program once more);
# otherwise it reports itself skipped (77).
set -euo pipefail
[ "${ZOD9_PACKAGE_TEST:-}" = 1 ] || { echo "skipped: set ZOD9_PACKAGE_TEST=1"; exit 77; }
src=$1
work=$2
build=$work/build
root=$work/root
home=$work/home
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_TESTS=OFF -DZOD9_PYTHON=OFF \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$build" -j "${ZOD9_PACKAGE_JOBS:-2}"
rm -f "$build"/zod9_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(zod9 VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb=$build/zod9_${version}_amd64.deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; ls "$build"/*.deb >&2 || true; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes)"

# Fields and dependencies.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zod9 ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for needed in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libqt6svg6 \
              libzip4 libexpat1 libnlopt0 qt6-qpa-plugins xdg-utils; do
  grep -qxF -- "$needed" <<<"$names" || fail "Depends lacks $needed"
done

# Files.
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/zod9 ./usr/share/applications/zod9.desktop \
            ./usr/share/mime/packages/zod9.xml ./usr/share/icons/hicolor/scalable/apps/zod9.svg \
            ./usr/share/man/man1/zod9.1.gz ./usr/share/zod9/ax9.cfg ./usr/share/zod9/ax9.err \
            ./usr/share/zod9/null.ax9 ./usr/share/zod9/ax9wst.dbf ./usr/share/zod9/mat_743.dbf \
            ./usr/share/zod9/korvant.hlp ./usr/share/zod9/a23.plt \
            ./usr/share/zod9/zod9-results.schema.json ./usr/share/zod9/locale/de.mo \
            ./usr/share/zod9/locale/en.mo ./usr/share/zod9/examples/gearbox_input_shaft.ax9 \
            ./usr/share/zod9/README.md; do
  grep -qx -- "$file" <<<"$contents" || fail "missing $file"
done
grep -q -- "catalogue-src\|help-src" <<<"$contents" && fail "sources of the data are packaged"

# Unpacked into a scratch root: desktop entry, MIME type, manual page.
rm -rf "$root" "$home" "$work/mime" "$work/applications" "$work/xdg"
mkdir -p "$root" "$home/work"
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
desktop-file-validate "$share/applications/zod9.desktop" || fail "desktop entry not valid"
grep -qx 'MimeType=application/x-zod9-shaft;' "$share/applications/zod9.desktop" ||
  fail "the desktop entry does not open application/x-zod9-shaft"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/zod9.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null || fail "update-mime-database refused zod9.xml"
grep -qx 'application/x-zod9-shaft:\*.ax9' "$work/mime/globs" || fail "*.ax9 is not the type's glob"
cp -r "$share/applications" "$work/applications"
update-desktop-database "$work/applications" 2>/dev/null
mkdir -p "$work/xdg"
ln -sfn "$work/applications" "$work/xdg/applications"
ln -sfn "$work/mime" "$work/xdg/mime"
default=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_DIRS="$work/xdg" \
          xdg-mime query default application/x-zod9-shaft)
echo "xdg-mime query default application/x-zod9-shaft: $default"
[ "$default" = zod9.desktop ] || fail "xdg-mime names '$default'"
gzip -dc "$share/man/man1/zod9.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "manual page"

# The program, as an ordinary user in a home of its own.
before=$(cd "$share/zod9" && find . -type f -exec md5sum {} + | sort)
run() { (cd "$home/work" && env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$@"); }
[ "$(run "$root/usr/bin/zod9" --version)" = "zod9 $version" ] || fail "zod9 --version"
run "$root/usr/bin/zod9" "$share/zod9/examples/gearbox_input_shaft.ax9" /I /NOGUI ||
  fail "report run ended with $?"
[ -s "$home/work/gearbox_input_shaft.txt" ] || fail "no report in the working directory"
[ -s "$home/.config/zod9/ax9.cfg" ] || fail "no user configuration made"
tr -d '\r' <"$home/.config/zod9/ax9.cfg" | grep -qxF "$share/zod9/" ||
  fail "the user's configuration does not name the shipped catalogues"
# The window starts (and stays up until it is ended) under Xvfb.
if command -v xvfb-run >/dev/null; then
  status=0
  run xvfb-run -a timeout 8 "$root/usr/bin/zod9" || status=$?
  [ "$status" = 124 ] || fail "the window did not stay up under Xvfb (status $status)"
fi
after=$(cd "$share/zod9" && find . -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "the shipped data changed"

[ "$failures" = 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checks passed"
