# The two commands a newcomer needs: `make play` and `make test`.
PRESET ?= release
# Each preset builds in its own folder (see CMakePresets.json): build/, build-asan/, ...
BUILD  := $(if $(filter release,$(PRESET)),build,build-$(PRESET))
JOBS   ?= $(shell nproc)

.PHONY: deps configure build play test bench install deb mutate fuzz format clean

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play.sh

# AddressSanitizer runs: the GL driver is preloaded so that what it keeps until exit is put down
# to it and suppressed (tools/sanitizers/lsan.supp), not to a module already unloaded.
ifeq ($(PRESET),asan)
TEST_ENV := LD_PRELOAD=$(wildcard /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so) \
  ASAN_OPTIONS=verify_asan_link_order=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0
endif
# ThreadSanitizer runs: the GL driver's worker threads synchronise in code the sanitizer cannot
# see (tools/sanitizers/tsan.supp); any report outside the driver fails the test.
ifeq ($(PRESET),tsan)
TEST_ENV := TSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/tsan.supp:print_suppressions=0
endif

test: build
	@cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@$(BUILD)/bench/curbside_bench $(if $(FILTER),--benchmark_filter="$(FILTER)")

# Installs into PREFIX (default /usr/local); `make deb` makes build/curbside_*.deb.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls $(CURDIR)/$(BUILD)/curbside_*.deb

# Plants each fault of tools/mutate/mutants.txt in a scratch copy and lists those no test
# catches (ONLY=text picks faults by name). A developer tool; CI does not run it.
mutate:
	@python3 tools/mutate/mutate.py --jobs $(JOBS) $(if $(ONLY),--only "$(ONLY)")

# Builds the scene-loader and console fuzzers with clang's libFuzzer (build-fuzz/) and runs each
# for FUZZ_SECONDS (default 60). The suite replays the committed corpus on every `make test`.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh fuzz
	@test -f build-fuzz/build.ninja || cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target curbside_fuzz_scene_loader curbside_fuzz_console
	@tools/fuzz/run.sh $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
