# Entry points for a fresh Debian machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD_TYPE_RELEASE := build/release
BUILD_TYPE_ASAN := build/asan

.PHONY: deps play test test-sanitize bench fuzz build build-game install package clean

deps:
	@bash scripts/install-deps.sh

$(BUILD_TYPE_RELEASE)/CMakeCache.txt:
	cmake -S . -B $(BUILD_TYPE_RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_TYPE_RELEASE)/CMakeCache.txt
	cmake --build $(BUILD_TYPE_RELEASE) -j $(JOBS)

# Only the game and the libraries it links: the window opens as soon as the game is linked.
build-game: deps $(BUILD_TYPE_RELEASE)/CMakeCache.txt
	cmake --build $(BUILD_TYPE_RELEASE) -j $(JOBS) --target vellmora

play: build-game
	./$(BUILD_TYPE_RELEASE)/src/app/vellmora $(ARGS)

# Tests run headless: no display, no sound card.
HEADLESS := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

test: build
	cd $(BUILD_TYPE_RELEASE) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# One clang tree for the sanitizer tests and the fuzz targets (scripts/configure-sanitize.sh).
test-sanitize: deps
	@bash scripts/configure-sanitize.sh $(BUILD_TYPE_ASAN)
	cmake --build $(BUILD_TYPE_ASAN) -j $(JOBS)
	cd $(BUILD_TYPE_ASAN) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets from the sanitizer tree, a short fixed run each (FUZZ_SECONDS per target; see the README).
fuzz: deps
	@FUZZ_BUILD=$(BUILD_TYPE_ASAN) bash scripts/fuzz.sh

# Every benchmark, headless; their results go to bench-results/ and one table of the goals closes the run. Each
# case runs BENCH_REPETITIONS times in a shuffled order, so a goal that divides one case by another (400 enemies by
# 200, a 512 floor by a 256 one) compares runs spread over the same stretch of a busy machine's time.
BENCH_RESULTS := $(BUILD_TYPE_RELEASE)/bench-results
BENCH_REPETITIONS ?= 3
bench: build
	@mkdir -p $(BENCH_RESULTS) && rm -f $(BENCH_RESULTS)/*.json
	@for b in $(BUILD_TYPE_RELEASE)/bench/bench_*; do echo "== $$b"; \
	  $(HEADLESS) $$b --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_enable_random_interleaving=true \
	    --benchmark_out=$(BENCH_RESULTS)/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@echo "== goals"
	@python3 scripts/bench-summary.py $(BENCH_RESULTS)

# Installing and packaging (cmake/packaging.cmake): `make install PREFIX=~/.local` puts the game under that prefix
# (default /usr/local); `make package` writes the Debian package build/release/vellmora_<version>_amd64.deb.
PREFIX ?= /usr/local
install: deps $(BUILD_TYPE_RELEASE)/CMakeCache.txt
	cmake --build $(BUILD_TYPE_RELEASE) -j $(JOBS) --target vellmora vellmora-sim dist_files
	cmake --install $(BUILD_TYPE_RELEASE) --prefix $(PREFIX)

package: build
	@bash scripts/install-deps.sh --packaging
	rm -f $(BUILD_TYPE_RELEASE)/vellmora_*.deb
	cd $(BUILD_TYPE_RELEASE) && cpack -G DEB

clean:
	rm -rf build
