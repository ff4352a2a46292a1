#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -euo pipefail

packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libeigen3-dev nlohmann-json3-dev python3-jsonschema python3-dbfread tidy python3-ezdxf python3-matplotlib
          qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev xvfb xauth fonts-dejavu-core fonts-nanum poppler-utils
          libocct-data-exchange-dev libocct-foundation-dev libocct-modeling-data-dev
          libocct-modeling-algorithms-dev
          pkg-config libzip-dev libexpat1-dev python3-openpyxl
          libnlopt-dev
          pybind11-dev python3-dev python3-distributed python3-pytest
          libreoffice-calc-nogui gettext qt6-translations-l10n
          dpkg-dev file fakeroot desktop-file-utils shared-mime-info xdg-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "run as root to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
