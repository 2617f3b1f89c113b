# Thin wrappers over CMake. `make demo` renders the demo picture, `make test`
# runs the whole suite in an optimised build and under AddressSanitizer and
# UndefinedBehaviorSanitizer. Every build configuration is a preset of
# CMakePresets.json, used here by name (`cmake --preset release`, `cmake
# --build --preset release`, `ctest --preset release`); each builds in
# build/<preset>.

BUILD     := build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=

RELEASE := $(BUILD)/release

.PHONY: all deps deps-demo build build-demo demo showcase-png python-wheel test test-release test-sanitize test-reference docs fonts font-sheets bench bench-build bench-peers bench-compare bench-worst fuzz coverage web web-test-deps test-web playground playground-png size-report clean machines format format-check

all: build

# Each target installs only what it needs (scripts/install-deps.sh names the sets).
deps:
	@scripts/install-deps.sh test
deps-demo:
	@scripts/install-deps.sh demo

RELEASE_CONFIG := cmake --preset release $(GENERATOR)

# The demo's first configure leaves the tests out, so it needs no GoogleTest;
# `make build` and `make test` switch them on in the same tree.
$(RELEASE)/CMakeCache.txt: | deps-demo
	$(RELEASE_CONFIG) -DVELTRANE_BUILD_TESTS=OFF $(CMAKE_ARGS)

build-demo: deps-demo $(RELEASE)/CMakeCache.txt
	cmake --build --preset release --parallel $(JOBS) --target veltrane-demo veltrane-draw

build: deps
	$(RELEASE_CONFIG) -DVELTRANE_BUILD_TESTS=ON $(CMAKE_ARGS)
	cmake --build --preset release --parallel $(JOBS)

DRAW := $(RELEASE)/tools/draw/veltrane-draw
# Pillow lives in Debian's python3, which may not be the first on PATH.
PIL_PYTHON ?= $(shell for p in /usr/bin/python3 python3; do $$p -c 'import PIL' 2>/dev/null && { echo $$p; break; }; done)

demo: build-demo
	$(RELEASE)/examples/veltrane-demo demo.bmp
	$(DRAW) examples/showcase.scene -o showcase.bmp
	@echo "demo picture: $(CURDIR)/demo.bmp"
	@echo "showcase:     $(CURDIR)/showcase.bmp (from examples/showcase.scene)"

# The README's pictures, written as PNG by the scene tool itself (built with
# libpng, Debian libpng-dev), and the Python example as a notebook shows it.
showcase-png: docs/showcase.png docs/hello.png docs/python-notebook.png
docs/%.png: examples/%.scene build
	$(DRAW) $< -o $@
	@echo "README picture: $(CURDIR)/$@"
docs/python-notebook.png: python/examples/notebook_picture.py python/examples/hello.py build
	@test -n "$(PIL_PYTHON)" || { echo "Pillow is needed (Debian python3-pil)" >&2; exit 1; }
	VELTRANE_LIBRARY=$(RELEASE)/python/lib/libveltrane-graphics.so PYTHONPATH=python PYTHONDONTWRITEBYTECODE=1 \
	  $(PIL_PYTHON) $< $@
	@echo "README picture: $(CURDIR)/$@"

# The Python package as a wheel that carries the shared library, built
# offline into $(BUILD)/wheel/ (Debian python3-build, python3-setuptools and
# python3-wheel; `python -m build --no-isolation` fetches nothing).
PY_BUILD := $(BUILD)/python
WHEEL_PYTHON ?= $(shell for p in /usr/bin/python3 python3; do $$p -c 'import build, setuptools, wheel' 2>/dev/null && { echo $$p; break; }; done)
python-wheel: deps
	@test -n "$(WHEEL_PYTHON)" || { echo "python-wheel needs Debian python3-build python3-setuptools python3-wheel" >&2; exit 1; }
	cmake --preset python $(GENERATOR) $(CMAKE_ARGS)
	cmake --build --preset python --parallel $(JOBS)
	$(WHEEL_PYTHON) python/build_wheel.py $(PY_BUILD)/dist/libveltrane-graphics.so $(BUILD)/wheel

# Both suites run even when the first fails; the last line is the verdict.
test:
	@release=passed; sanitize=passed; \
	$(MAKE) --no-print-directory test-release || release=FAILED; \
	$(MAKE) --no-print-directory test-sanitize || sanitize=FAILED; \
	if [ $$release = passed ] && [ $$sanitize = passed ]; then \
	  echo "make test: PASSED (release suite and ASan+UBSan suite)"; \
	else \
	  echo "make test: FAILED (release suite $$release, ASan+UBSan suite $$sanitize)"; exit 1; \
	fi

test-release: build
	ctest --preset release --parallel $(JOBS)

# The sanitizers' options come with the test preset.
test-sanitize: deps
	cmake --preset sanitize $(GENERATOR) $(CMAKE_ARGS)
	cmake --build --preset sanitize --parallel $(JOBS)
	ctest --preset sanitize --parallel $(JOBS)

# The whole suite on the reference road: every drawing function through its
# plain walker and the plain pixel writer (src/reference/). The tests that
# need far-off geometry to be cheap stay on the fast road (tests/CMakeLists.txt).
test-reference: deps
	cmake --preset reference $(GENERATOR) $(CMAKE_ARGS)
	cmake --build --preset reference --parallel $(JOBS)
	ctest --preset reference --parallel $(JOBS)

# Every C and C++ file laid out by .clang-format (Debian clang-format 14):
# `make format` rewrites them, `make format-check` fails on any that differs.
format:
	@scripts/install-deps.sh clang-format
	scripts/format.sh --fix
format-check:
	@scripts/install-deps.sh clang-format
	scripts/format.sh --check

# The API reference from the header's comments (Doxygen), in $(BUILD)/docs/html;
# any Doxygen warning fails the build.
docs:
	@scripts/install-deps.sh docs
	mkdir -p $(BUILD)/docs
	( cat docs/Doxyfile; echo "OUTPUT_DIRECTORY = $(BUILD)/docs" ) | doxygen -
	@echo "API reference: $(CURDIR)/$(BUILD)/docs/html/index.html"

# Regenerates the built-in fonts' data modules in src/fonts/ with the converter;
# the typeface is fetched once into $(BUILD)/fonts/ and checked by its hash.
fonts: build
	@test -x $(RELEASE)/tools/fontconv/veltrane-fontconv || \
	  { echo "veltrane-fontconv was not built: it needs FreeType (Debian libfreetype-dev)"; exit 1; }
	tools/fontconv/make-fonts.sh $(RELEASE)/tools/fontconv/veltrane-fontconv src/fonts $(BUILD)/fonts

# Draws every built-in font with the library into $(BUILD)/font-sheets/*.bmp and
# copies the sheets as PNG images into docs/fonts/ (Pillow, Debian python3-pil).
PIL_PYTHON := $(firstword $(foreach p,/usr/bin/python3 python3,$(shell $(p) -c 'import PIL' 2>/dev/null && echo $(p))))
font-sheets: build
	@test -n "$(PIL_PYTHON)" || { echo "font-sheets needs Pillow (Debian python3-pil)"; exit 1; }
	mkdir -p $(BUILD)/font-sheets
	rm -f $(BUILD)/font-sheets/*.bmp
	$(RELEASE)/tools/fontconv/veltrane-font-sheet $(BUILD)/font-sheets
	@# A converted proportional font, where it was built (docs/fonts.md).
	if [ -x $(RELEASE)/tools/fontconv/veltrane-converted-sheet ]; then \
	  $(RELEASE)/tools/fontconv/veltrane-converted-sheet $(BUILD)/font-sheets; fi
	$(PIL_PYTHON) tools/fontconv/sheets-to-png.py $(BUILD)/font-sheets docs/fonts

# Speed: `make bench` runs our Google Benchmark suite (every drawing family on
# 1920 x 1080, and fills, lines and text on L1- and L2-sized canvases);
# `make bench-peers` runs the same workloads with cairo and libgd in one
# session and prints the rates with their ratios. Both build in $(BENCH) with
# Release flags; pass e.g. BENCH_ARGS=--benchmark_filter=lines to narrow them
# (bench) or BENCH_ARGS="--filter lines --rounds 5" (bench-peers). The table takes
# three rounds of the three back-ends in turn and shows each rate's median.
BENCH := $(BUILD)/bench
BENCH_ARGS ?=
BENCH_BEFORE := $(wildcard bench/results/before/ours.json)

bench-build:
	@scripts/install-deps.sh bench
	cmake --preset bench $(GENERATOR) $(CMAKE_ARGS)
	cmake --build --preset bench --parallel $(JOBS)

bench: bench-build
	$(BENCH)/bench/veltrane-bench $(BENCH_ARGS)

# The slowest known call of each drawing function on 64 x 64 and 1920 x 1080.
bench-worst: bench-build
	$(BENCH)/bench/veltrane-bench-worst $(BENCH_ARGS)

# BASE=<commit> adds that commit's veltrane-bench to the same rounds
# (bench/peers/build-base.sh builds it in $(BENCH_BASE)) with a column of
# ratios to it; `make bench-compare BASE=<commit>` runs only the two, five
# rounds, and lists the rows that came out slower. BASE_WORKLOADS=current
# builds the commit's library with this tree's workloads.
BASE ?=
BASE_WORKLOADS ?=
BENCH_BASE := $(BUILD)/bench-base
BASE_BENCH_DIR = $$(bench/peers/build-base.sh $(BASE) $(BENCH_BASE) $(JOBS) \
  $(if $(filter current,$(BASE_WORKLOADS)),--current-workloads))

bench-peers: bench-build
	base=$(if $(BASE),$(BASE_BENCH_DIR)) && /usr/bin/python3 bench/peers/table.py --build $(BENCH)/bench \
	  --save $(BENCH)/results --rounds 3 --min-time 0.2 $(if $(BENCH_BEFORE),--before $(BENCH_BEFORE)) \
	  $${base:+--base "$$base"} $(BENCH_ARGS)

bench-compare: bench-build
	@test -n "$(BASE)" || { echo "usage: make bench-compare BASE=<commit> [BASE_WORKLOADS=current]" >&2; exit 2; }
	base=$(BASE_BENCH_DIR) && /usr/bin/python3 bench/peers/table.py --build $(BENCH)/bench \
	  --base "$$base" --backends ours,base --save $(BENCH)/compare --rounds 5 --min-time 0.2 $(BENCH_ARGS)

# Each fuzz target runs FUZZ_SECONDS from the seed corpus in fuzz/corpus
# (fuzz-scenes: from the example scenes and the format's documentation, and
# with the dictionary fuzz/scenes.dict; fuzz-fontconv: also two whole PCF
# fonts of xfonts-base; fuzz-roads: the fast road against the reference
# road, byte for byte); what it finds lands in build/fuzz/findings-<target>/.
# FUZZ_TIMEOUT is the longest one input may take, in seconds: every call is
# bounded by what it shows, so FUZZ_TIMEOUT=1 holds too on an idle machine.
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 60
FUZZ := $(BUILD)/fuzz
fuzz:
	@scripts/install-deps.sh fuzz
	cmake --preset fuzz $(GENERATOR)
	cmake --build --preset fuzz --parallel $(JOBS)
	@python3 fuzz/make_scene_seeds.py $(FUZZ)/seeds-scenes
	@# Whole small fonts as seeds for the converter, made from the Debian files.
	@mkdir -p $(FUZZ)/seeds-fontconv
	@for f in micro nil2; do \
	  test -f /usr/share/fonts/X11/misc/$$f.pcf.gz && \
	  { printf '\001\004AaB0 0xx'; gzip -dc /usr/share/fonts/X11/misc/$$f.pcf.gz; } > $(FUZZ)/seeds-fontconv/$$f.pcf; \
	done; true
	@for t in calls fonts scenes fontconv roads; do \
	  mkdir -p $(FUZZ)/corpus-$$t $(FUZZ)/findings-$$t; \
	  echo "== fuzz-$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ)/fuzz/fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ)/findings-$$t/ -print_final_stats=1 \
	    $$(test -f fuzz/$$t.dict && echo -dict=fuzz/$$t.dict) \
	    $(FUZZ)/corpus-$$t $$(ls -d fuzz/corpus/$$t $(FUZZ)/seeds-$$t 2>/dev/null) || exit 1; \
	done

# The WebAssembly module, its npm package and the playground, built with
# Debian's emscripten in $(WEB) (emcc needs Debian's node modules on
# NODE_PATH). `make web` leaves the package tarball in $(WEB)/web/;
# `make playground` serves the playground on 127.0.0.1:$(PLAYGROUND_PORT);
# `make test-web` holds the module to the native build: node tests, the
# browser tests in Debian's chromium, and the library's unit tests under node.
# (No preset: emcmake supplies the toolchain and its environment; warnings,
# conversion warnings included, fail the build as in the checked presets.)
WEB := $(BUILD)/web
EM_ENV := NODE_PATH=/usr/share/nodejs
PLAYGROUND_PORT ?= 8000
WEB_WERROR ?= ON
WEB_STRICT_WARNINGS ?= ERROR

web:
	@scripts/install-deps.sh emscripten
	$(EM_ENV) emcmake cmake -S . -B $(WEB) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVELTRANE_WERROR=$(WEB_WERROR) \
	  -DVELTRANE_STRICT_WARNINGS=$(WEB_STRICT_WARNINGS) \
	  -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_TOOLS=OFF -DVELTRANE_BUILD_EXAMPLES=OFF $(CMAKE_ARGS)
	$(EM_ENV) cmake --build $(WEB) --parallel $(JOBS)
	rm -f $(WEB)/web/veltrane-graphics-*.tgz
	cd $(WEB)/web && npm pack ./package --pack-destination . --silent

web/test/node_modules/.package-lock.json: web/test/package-lock.json
	@scripts/install-deps.sh chromium
	cd web/test && npm ci --no-audit --no-fund

web-test-deps: web/test/node_modules/.package-lock.json

test-web: build web web-test-deps
	VELTRANE_WEB_BUILD=$(CURDIR)/$(WEB)/web VELTRANE_DRAW=$(CURDIR)/$(DRAW) node --test web/test/*.test.mjs
	node $(WEB)/web/veltrane-unit-tests.js --gtest_brief=1

playground: web
	node web/scripts/serve.mjs $(WEB)/web/site $(PLAYGROUND_PORT)

# The README's picture of the playground, taken by the browser test.
playground-png: test-web
	cp $(WEB)/web/playground.png docs/playground.png

# Line and branch coverage of src/ from the whole test suite (lcov).
COVERAGE := $(BUILD)/coverage
coverage:
	@scripts/install-deps.sh coverage
	cmake --preset coverage $(GENERATOR)
	cmake --build --preset coverage --parallel $(JOBS)
	lcov --quiet --zerocounters --directory $(COVERAGE)
	ctest --preset coverage --parallel $(JOBS)
	lcov --quiet --rc lcov_branch_coverage=1 --capture --directory $(COVERAGE) \
	  --output-file $(COVERAGE)/all.info
	lcov --quiet --rc lcov_branch_coverage=1 --extract $(COVERAGE)/all.info '$(CURDIR)/src/*' \
	  --output-file $(COVERAGE)/src.info
	genhtml --quiet --branch-coverage $(COVERAGE)/src.info --output-directory $(COVERAGE)/html
	lcov --rc lcov_branch_coverage=1 --summary $(COVERAGE)/src.info
	@echo "report: $(CURDIR)/$(COVERAGE)/html/index.html"

# The other machines: the suite for aarch64, armhf, s390x and i686 (Debian
# cross compilers, qemu-user), the scene batch on bare-metal Cortex-M0+ and
# M4F (qemu-system-arm) and src/ built with nothing but -O2, each compared
# byte for byte with this machine's scenes; which x86 builds get SSE flags;
# and the build without run-time dispatch (SSE2 only), compared the same way.
SCENES_REFERENCE := $(CURDIR)/$(BUILD)/scenes-x86_64.txt
MACHINES_PACKAGES := googletest qemu-user qemu-system-arm g++-aarch64-linux-gnu g++-arm-linux-gnueabihf \
  g++-s390x-linux-gnu g++-i686-linux-gnu gcc-arm-none-eabi libnewlib-arm-none-eabi \
  libstdc++-arm-none-eabi-newlib
machines: build
	@scripts/install-deps.sh $(MACHINES_PACKAGES)
	$(RELEASE)/tests/veltrane-scenes > $(SCENES_REFERENCE)
	.ci/x86-float-flags
	JOBS=$(JOBS) VELTRANE_SCENES_REFERENCE=$(SCENES_REFERENCE) .ci/cross-suites
	JOBS=$(JOBS) .ci/baremetal $(SCENES_REFERENCE)
	JOBS=$(JOBS) .ci/plain-flags $(SCENES_REFERENCE)
	JOBS=$(JOBS) .ci/dispatch-off $(SCENES_REFERENCE)

# What the library costs on a microcontroller: the size build for Cortex-M0+
# and M4F with arm-none-eabi-gcc and newlib (Debian gcc-arm-none-eabi,
# libnewlib-arm-none-eabi), three programs linked with --gc-sections, and
# their flash split by where it comes from. SIZE_ARGS=--by-source adds the
# library's code per source file; --speed-build compares the default build.
SIZE_ARGS ?=
size-report:
	/usr/bin/python3 tools/size-report/size_report.py --build $(CURDIR)/$(BUILD)/size-report $(SIZE_ARGS)

clean:
	rm -rf $(BUILD) dist demo.bmp showcase.bmp
