# The two commands a newcomer needs: `make play` and `make test`.
PRESET ?= release
# Each preset builds in its own folder (see CMakePresets.json): build/, build-asan/, ...
BUILD  := $(if $(filter release,$(PRESET)),build,build-$(PRESET))
JOBS   ?= $(shell nproc)

.PHONY: deps configure build play test bench mutate format clean

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play.sh

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@$(BUILD)/curbside_bench

# Plants each fault of tools/mutate/mutants.txt in a scratch copy and lists those no test
# catches (ONLY=text picks faults by name). A developer tool; CI does not run it.
mutate:
	@python3 tools/mutate/mutate.py --jobs $(JOBS) $(if $(ONLY),--only "$(ONLY)")

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
