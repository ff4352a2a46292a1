#!/usr/bin/env bash
# Builds the program and the test suite (sanitizers on, warnings as errors)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZOD9_SANITIZE=ON -DZOD9_WERROR=ON -DZOD9_TESTS=ON
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
