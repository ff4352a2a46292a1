"""Fixtures of the Python module's tests: the module on PYTHONPATH (the
build's python/ folder), the program beside it for the reference runs."""

import os
import shutil
import subprocess
from pathlib import Path

import pytest

import zod9

REPO = Path(__file__).resolve().parents[2]
EXAMPLES = sorted((REPO / "data" / "examples").glob("*.ax9"))


@pytest.fixture(scope="session")
def program():
    """The zod9 program of the module's build (or $ZOD9_BINARY)."""
    path = os.environ.get("ZOD9_BINARY") or str(Path(zod9.__file__).parent.parent / "bin" / "zod9")
    if not os.access(path, os.X_OK):
        pytest.fail(f"no zod9 program at {path}: build the target zod9 or set ZOD9_BINARY")
    return path


def run_program(program, cwd, *args):
    return subprocess.run(
        [program, *map(str, args), "/NOGUI"],
        cwd=cwd,
        capture_output=True,
        text=True,
        timeout=300,
        env={**os.environ, "QT_QPA_PLATFORM": "offscreen"},
    )


@pytest.fixture
def workdir(tmp_path):
    """A folder of the test's own with a copy of every example."""
    for example in EXAMPLES:
        shutil.copy(example, tmp_path / example.name)
    return tmp_path
