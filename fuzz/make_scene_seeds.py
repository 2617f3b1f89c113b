"""Writes the seeds of fuzz-scenes into a folder: every example scene, every
scene snippet of docs/scene-format.md (after a canvas line where it has
none), and a few faulty scenes the messages must handle."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FAULTY = {
    "control-characters": b"canvas 4 4\n\x1b]0;title\x07 1\npixel \x1b[2J 1 #000000\npixel 1 \xc2\x9b2J #000000\n",
    "rejected-canvas": b"canvas 0 4\npixel 1 1 #000000\n",
    "hash-word": b"canvas 4 4\npixel 1 1 #FF0000 #red\npixel 1 1 #corner\n",
    "slips": b"canvas 4 4\nlien 0 0 1 1 #000000\nstring ubuntu_mono_16 \"a\" 0 0 #000000\n",
    "escapes": b"canvas 8 8\nstring ubuntu_mono_12pt \"\\x41\\t\\\\\\\"\" 0 0 #000000\n"
               b"text veltrane_default \"\\u{E9}\\u{1F600}\" 0 0 #000000\n",
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    examples = os.path.join(ROOT, "examples")
    for name in sorted(os.listdir(examples)):
        if name.endswith(".scene"):
            with open(os.path.join(examples, name), "rb") as f:
                data = f.read()
            with open(os.path.join(out, "example-" + name), "wb") as f:
                f.write(data)
    with open(os.path.join(ROOT, "docs", "scene-format.md"), encoding="utf-8") as f:
        doc = f.read()
    blocks, block, language = [], None, None
    for line in doc.splitlines(keepends=True):
        if line.startswith("```"):
            if block is None:
                block, language = "", line[3:].strip()
            else:
                if language == "":  # scene snippets; shell ones name their language
                    blocks.append(block)
                block = None
        elif block is not None:
            block += line
    for i, block in enumerate(blocks):
        if not block.lstrip().startswith("canvas"):
            block = "canvas 320 200\n" + block
        with open(os.path.join(out, "doc-%02d" % i), "wb") as f:
            f.write(block.encode("utf-8"))
    for name, data in FAULTY.items():
        with open(os.path.join(out, "faulty-" + name), "wb") as f:
            f.write(data)
    print("fuzz-scenes seeds: %d examples and snippets in %s" % (len(os.listdir(out)), out))


if __name__ == "__main__":
    main()
