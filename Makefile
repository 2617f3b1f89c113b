# Thin wrappers over CMake. `make demo` renders the demo picture, `make test`
# runs the whole suite in an optimised build and under AddressSanitizer and
# UndefinedBehaviorSanitizer.

BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=

RELEASE := $(BUILD)/release
SANITIZE := $(BUILD)/sanitize

.PHONY: all deps build demo test test-release test-sanitize fonts font-sheets fuzz coverage clean

all: build

deps:
	@scripts/install-deps.sh

$(RELEASE)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVELTRANE_WERROR=ON $(CMAKE_ARGS)

build: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) --parallel $(JOBS)

demo: build
	$(RELEASE)/examples/veltrane-demo demo.bmp
	@echo "demo picture: $(CURDIR)/demo.bmp"

test: test-release test-sanitize

test-release: build
	cd $(RELEASE) && ctest --output-on-failure --parallel $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_WERROR=ON \
	  -DVELTRANE_SANITIZE=address,undefined -DVELTRANE_DIST_DIR=$(CURDIR)/$(SANITIZE)/dist $(CMAKE_ARGS)
	cmake --build $(SANITIZE) --parallel $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --parallel $(JOBS)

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
	$(PIL_PYTHON) tools/fontconv/sheets-to-png.py $(BUILD)/font-sheets docs/fonts

# Each fuzz target runs FUZZ_SECONDS from the seed corpus in fuzz/corpus;
# what it finds lands in build/fuzz/findings-<target>/.
FUZZ_SECONDS ?= 60
FUZZ := $(BUILD)/fuzz
fuzz: deps
	cmake -S . -B $(FUZZ) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELTRANE_BUILD_FUZZ=ON -DVELTRANE_SANITIZE=address,undefined \
	  -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_EXAMPLES=OFF -DVELTRANE_BUILD_TOOLS=OFF \
	  -DVELTRANE_DIST_DIR=$(CURDIR)/$(FUZZ)/dist
	cmake --build $(FUZZ) --parallel $(JOBS)
	@for t in calls fonts; do \
	  mkdir -p $(FUZZ)/corpus-$$t $(FUZZ)/findings-$$t; \
	  echo "== fuzz-$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ)/fuzz/fuzz-$$t -max_total_time=$(FUZZ_SECONDS) -timeout=60 -rss_limit_mb=4096 \
	    -artifact_prefix=$(FUZZ)/findings-$$t/ -print_final_stats=1 \
	    $(FUZZ)/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

# Line and branch coverage of src/ from the whole test suite (lcov).
COVERAGE := $(BUILD)/coverage
coverage: deps
	cmake -S . -B $(COVERAGE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_COVERAGE=ON \
	  -DVELTRANE_DIST_DIR=$(CURDIR)/$(COVERAGE)/dist
	cmake --build $(COVERAGE) --parallel $(JOBS)
	lcov --quiet --zerocounters --directory $(COVERAGE)
	cd $(COVERAGE) && ctest --output-on-failure --parallel $(JOBS) -E install_and_consume
	lcov --quiet --rc lcov_branch_coverage=1 --capture --directory $(COVERAGE) \
	  --output-file $(COVERAGE)/all.info
	lcov --quiet --rc lcov_branch_coverage=1 --extract $(COVERAGE)/all.info '$(CURDIR)/src/*' \
	  --output-file $(COVERAGE)/src.info
	genhtml --quiet --branch-coverage $(COVERAGE)/src.info --output-directory $(COVERAGE)/html
	lcov --rc lcov_branch_coverage=1 --summary $(COVERAGE)/src.info
	@echo "report: $(CURDIR)/$(COVERAGE)/html/index.html"

clean:
	rm -rf $(BUILD) dist demo.bmp
