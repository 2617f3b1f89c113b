"""The package is tested against the shared library named by
VELTRANE_LIBRARY (CTest sets it to the one its build made); VELTRANE_DRAW
names the scene tool whose images the binding must match."""
import os
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def draw_tool():
    tool = os.environ.get("VELTRANE_DRAW")
    if not tool:
        pytest.skip("VELTRANE_DRAW names no veltrane-draw to compare with")
    return tool


@pytest.fixture(scope="session")
def root():
    return ROOT
