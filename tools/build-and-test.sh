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

# The Python module and its tests (pytest, with a Dask cluster of two local
# worker processes), in a build of their own: a module built with the
# sanitizers only loads into a python that preloads their runtime. It is
# built without optimisation (no build type), which takes about half the
# time of a release build; the tests' studies are small. The reference runs
# of the program use the test build's zod9.
cmake -S . -B build-python -G Ninja -DCMAKE_BUILD_TYPE= -DZOD9_TESTS=OFF
cmake --build build-python --target zod9py
PYTHONPATH="$PWD/build-python/python" ZOD9_BINARY="$PWD/build-tests/bin/zod9" \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/python
