#!/usr/bin/env bash
# Installs what is missing, builds the program and runs its main job on a
# shipped example model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_TESTS=OFF
cmake --build build-release
# The report and drawing producers are not part of this build yet; show the
# command-line help, which is what the program can do unattended today.
./build-release/bin/zod9 /?
