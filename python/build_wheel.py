"""Builds the veltrane wheel around a built shared library, offline.

Usage: build_wheel.py LIBRARY OUT_DIR
The package is staged in a temporary directory with LIBRARY copied in
beside it, so the source tree is never written to; `python -m build
--no-isolation` then uses the setuptools and wheel already installed.
Prints the wheel's path.
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    library, out_dir = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory() as work:
        stage = Path(work) / "veltrane"
        shutil.copytree(HERE / "veltrane", stage / "veltrane",
                        ignore=shutil.ignore_patterns("__pycache__", "*.so*"))
        for name in ("pyproject.toml", "setup.py", "README.md"):
            shutil.copy(HERE / name, stage / name)
        # The real file, under the name the package loads.
        shutil.copy(library, stage / "veltrane" / "libveltrane-graphics.so")
        before = set(out_dir.glob("*.whl")) if out_dir.is_dir() else set()
        # setuptools' chatter is shown only when the build fails.
        done = subprocess.run([sys.executable, "-m", "build", "--no-isolation", "--wheel",
                               "--outdir", str(out_dir), str(stage)], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"building the wheel failed:\n{done.stdout}{done.stderr}")
    built = sorted(set(out_dir.glob("veltrane-*.whl")) - before) or sorted(out_dir.glob("veltrane-*.whl"))
    print(built[-1])


if __name__ == "__main__":
    main()
