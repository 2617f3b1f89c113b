"""The wheel builds offline around the shared library, installs into a
fresh virtual environment and its example runs there on the library it
carries. Slow (a venv and a build), so it runs when VELTRANE_WHEEL_TEST
names a work directory."""
import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

WORK = os.environ.get("VELTRANE_WHEEL_TEST")
pytestmark = pytest.mark.skipif(not WORK, reason="VELTRANE_WHEEL_TEST is not set")


def run(*command, **kwargs):
    return subprocess.run([str(c) for c in command], check=True, capture_output=True, text=True, **kwargs)


def test_wheel_installs_into_a_fresh_venv_and_its_example_runs(root):
    work = Path(WORK)
    work.mkdir(parents=True, exist_ok=True)
    env = {k: v for k, v in os.environ.items() if k not in ("VELTRANE_LIBRARY", "PYTHONPATH")}
    wheel = Path(run(sys.executable, root / "python" / "build_wheel.py", os.environ["VELTRANE_LIBRARY"],
                     work / "wheels").stdout.strip())
    # The package's version is the library's.
    version = re.search(r"project\(veltrane-graphics VERSION (\S+)", (root / "CMakeLists.txt").read_text())[1]
    assert wheel.name.startswith(f"veltrane-{version}-py3-none-")
    venv = work / "venv"
    run(sys.executable, "-m", "venv", "--clear", "--system-site-packages", venv)
    python = venv / "bin" / "python"
    run(python, "-m", "pip", "install", "--no-index", "--no-deps", "--force-reinstall", wheel, env=env)
    picture = work / "hello.png"
    picture.unlink(missing_ok=True)
    # Outside the source tree, with no hint where the library is: the
    # installed package must find its own copy.
    where = run(python, "-c", "import veltrane, veltrane._library as l; print(veltrane.__file__); print(l.lib._name)",
                cwd=work, env=env).stdout.split()
    assert all(Path(p).is_relative_to(venv) for p in where), where
    run(python, root / "python" / "examples" / "hello.py", cwd=work, env=env)
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
