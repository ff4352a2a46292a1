#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it unattended on a
# shipped example model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_TESTS=OFF
cmake --build build-release

# The text report ("/I") is not part of this build yet; the drawings are.
# The example's dimensioned shaft and its shaft with bearings as DXF files.
out=build-release/example-output
mkdir -p "$out"
model="$(pwd)/data/examples/gearbox_input_shaft.ax9"
(cd "$out" && ../bin/zod9 "$model" /CAD1:2 && mv gearbox_input_shaft.dxf shaft_dimensioned.dxf &&
 ../bin/zod9 "$model" /CAD1:8 && mv gearbox_input_shaft.dxf shaft_with_bearings.dxf)
echo "Drawings written: $out/shaft_dimensioned.dxf $out/shaft_with_bearings.dxf"
