#!/usr/bin/env python3
"""What the library costs on a microcontroller.

Builds the library for each Cortex-M target with arm-none-eabi-gcc and
newlib in the size build (VELTRANE_OPTIMIZE_SIZE: -Os, sections per function
and object), links the three programs (two beside this script, and the C
link test's tests/link/every_function.c) with --gc-sections, and splits
every byte of flash that the linker map lists by where it came from: the
library's code, its read-only data, the built-in fonts' data, the program
itself, libgcc, and the rest of the toolchain (newlib, start-up).

    tools/size-report/size_report.py [--build DIR] [--markdown]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Name in the table, toolchain file in cmake/toolchains/ (the bare-metal
# builds' own, which set the processor flags).
TARGETS = [("Cortex-M0+", "cortex-m0plus"), ("Cortex-M4F", "cortex-m4f")]
# Letter, source (beside this script, or the C link test's program, which
# calls every function), what it draws, and the macro it is built with: (b+)
# is (b) with the shapes added after (b) was first measured and the calls it
# did not measure.
EVERY_FUNCTION = os.path.join(ROOT, "tests", "link", "every_function.c")
PROGRAMS = [
    ("a", os.path.join(HERE, "pixel_line_rectangle.c"), "pixel + line + filled rectangle", None),
    ("b", EVERY_FUNCTION, "every drawing function, one 1-bit font, export", None),
    ("b+", EVERY_FUNCTION, "(b), the newer shapes and every other function", "VELTRANE_SIZE_NEW_SHAPES"),
    ("c", os.path.join(HERE, "all_fonts.c"), "text in all ten fonts", None),
]
COLUMNS = ["library code", "library data", "font data", "program", "libgcc", "newlib + start-up"]
FONT_MEMBER = re.compile(r"\((ubuntu_mono_\w+|veltrane_default)\.cpp\.obj\)$")


def run(command, **kw):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)
    if result.returncode != 0:
        sys.stderr.write(result.stdout)
        raise SystemExit(f"failed: {' '.join(command)}")


def build_library(build, toolchain, size_build):
    """The static library built by the project's own CMake files, and the
    processor flags its toolchain file chose, for linking the programs."""
    cmake = ["cmake", "-S", ROOT, "-B", build,
             "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(ROOT, "cmake", "toolchains", toolchain + ".cmake"),
             "-DCMAKE_BUILD_TYPE=MinSizeRel",
             "-DVELTRANE_OPTIMIZE_SIZE=" + ("ON" if size_build else "OFF"), "-DVELTRANE_BUILD_TESTS=OFF", "-DVELTRANE_BUILD_EXAMPLES=OFF",
             "-DVELTRANE_BUILD_TOOLS=OFF", "-DVELTRANE_DIST_DIR=" + os.path.join(build, "dist")]
    if shutil.which("ninja"):
        cmake += ["-G", "Ninja"]
    run(cmake)
    run(["cmake", "--build", build, "--target", "veltrane-graphics", "--parallel",
         os.environ.get("JOBS", "4")])
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        flags = re.search(r"^CMAKE_C_FLAGS:STRING=(.*)$", f.read(), re.M).group(1).split()
    return os.path.join(build, "dist", "libveltrane-graphics.a"), flags


def object_name(source, macro):
    return os.path.splitext(os.path.basename(source))[0] + ("_" + macro.lower() if macro else "")


def link(build, flags, archive, source, macro):
    name = object_name(source, macro)
    obj, elf = os.path.join(build, name + ".o"), os.path.join(build, name + ".elf")
    run(["arm-none-eabi-gcc", *flags, "-Os", "-std=c99", "-ffunction-sections", "-fdata-sections",
         *(["-D" + macro] if macro else []),
         "-I", os.path.join(ROOT, "include"), "-c", source, "-o", obj])
    run(["arm-none-eabi-gcc", *flags, obj, archive, "-Wl,--gc-sections", "-Wl,-Map=" + elf + ".map",
         "-lm", "-Wl,--start-group", "-lgcc", "-lc", "-lnosys", "-Wl,--end-group", "-o", elf])
    return elf + ".map"


def owner(path):
    if "libveltrane-graphics.a(" in path:
        return "font data" if FONT_MEMBER.search(path) else "library"
    if "libgcc.a(" in path:
        return "libgcc"
    if os.path.basename(path) in {object_name(p, m) + ".o" for _, p, _, m in PROGRAMS}:
        return "program"
    return "toolchain"


def split_map(path):
    """Bytes per column, from the input sections the linker placed in flash,
    and the library's code per source file."""
    totals = dict.fromkeys(COLUMNS, 0)
    by_source = {}
    with open(path) as f:
        lines = f.read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("Linker script and memory map"))
    output = None  # the output section being listed
    pending = None  # an input section name whose address follows on the next line
    for line in lines[start:]:
        m = re.match(r"^(\.\S+|/DISCARD/)\s", line) or re.match(r"^(\.\S+)$", line)
        if m:
            output = m.group(1)
            continue
        if output is None or not re.match(r"^\.(text|rodata|data|ARM\.exidx|ARM\.extab|init_array|fini_array|"
                                          r"preinit_array|init|fini|eh_frame)", output):
            continue
        m = re.match(r"^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            name, size, source = m.group(1), int(m.group(3), 16), m.group(4)
        elif pending:
            m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            name, size, source = (pending, int(m.group(2), 16), m.group(3)) if m else (None, 0, "")
        else:
            m2 = re.match(r"^ (\.\S+)$", line)
            pending = m2.group(1) if m2 else None
            continue
        pending = None
        if not name or name.startswith("*"):
            continue
        who = owner(source.strip())
        if who == "library":
            who = "library code" if name.startswith(".text") else "library data"
            if who == "library code":
                member = re.search(r"\((\w+)\.cpp\.obj\)", source).group(1)
                by_source[member] = by_source.get(member, 0) + size
        elif who == "toolchain":
            who = "newlib + start-up"
        totals[who] += size
    return totals, by_source


def kb(n):
    return f"{n / 1024:.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "size-report"))
    parser.add_argument("--markdown", action="store_true", help="print the README's table")
    parser.add_argument("--by-source", action="store_true", help="also the library code per source file")
    parser.add_argument("--speed-build", action="store_true",
                        help="the default build's inlining and tables, still at -Os, for comparison")
    args = parser.parse_args()
    if not shutil.which("arm-none-eabi-gcc"):
        raise SystemExit("arm-none-eabi-gcc is needed (Debian gcc-arm-none-eabi and libnewlib-arm-none-eabi)")

    rows = []
    for target, toolchain in TARGETS:
        build = os.path.join(os.path.abspath(args.build), toolchain)
        archive, flags = build_library(build, toolchain, not args.speed_build)
        for letter, program, what, macro in PROGRAMS:
            totals, by_source = split_map(link(build, flags, archive, program, macro))
            rows.append((target, letter, what, totals, by_source))

    header = ["target", "program"] + COLUMNS + ["flash"]
    table = [header]
    for target, letter, what, t, _ in rows:
        table.append([target, f"({letter}) {what}"] + [kb(t[c]) for c in COLUMNS] + [kb(sum(t.values()))])
    if args.markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" if i < 2 else "---:" for i in range(len(header))) + "|")
        for row in table[1:]:
            print("| " + " | ".join(row) + " |")
    else:
        widths = [max(len(r[i]) for r in table) for i in range(len(header))]
        for row in table:
            print("  ".join(c.ljust(w) if i < 2 else c.rjust(w) for i, (c, w) in enumerate(zip(row, widths))))
    print("\nKB of flash (1024 bytes); library code excludes the fonts' data and libgcc.")
    if args.by_source:
        for target, letter, what, _, by_source in rows:
            parts = sorted(by_source.items(), key=lambda kv: -kv[1])
            print(f"\n{target} ({letter}) library code by source file, bytes:")
            print("  " + ", ".join(f"{name} {size}" for name, size in parts))


if __name__ == "__main__":
    main()
