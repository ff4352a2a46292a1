#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it unattended on a
# shipped example model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_TESTS=OFF
cmake --build build-release

# The main job: the shipped gearbox input shaft calculated unattended. The
# report is written into the current directory, named after the data file.
out=build-release/example-output
mkdir -p "$out"
model="$(pwd)/data/examples/gearbox_input_shaft.ax9"
(cd "$out" && ../bin/zod9 "$model" /I /NOGUI)
echo "Report written: $out/gearbox_input_shaft.txt"
