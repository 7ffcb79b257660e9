# Quick start: `make run` builds and starts the keypad; `make test` builds both programs and
# runs every test. Both install what is missing first: `make run` what building and running
# need, `make test` every tool the tests call besides (scripts/install-deps.sh).
.PHONY: deps deps-run deps-run-windows build build-linux build-windows test test-linux \
	test-windows test-asan lint package run run-windows clean bench bench-peers

# The tests of each suite run side by side, as many at a time as the machine has cores (at least
# two): each end-to-end test has a display, a compositor or a Wine prefix of its own. The test
# presets leave the number to CTEST_PARALLEL_LEVEL, since a preset can only fix one number for
# every machine; set it to run fewer or more at once.
export CTEST_PARALLEL_LEVEL ?= $(shell n=$$(nproc); echo $$((n > 2 ? n : 2)))

deps:
	@scripts/install-deps.sh

deps-run:
	@scripts/install-deps.sh --run

deps-run-windows:
	@scripts/install-deps.sh --run-windows

build: build-linux build-windows

# Each build and test is a workflow of CMakePresets.json: configure, build (and test) in one.
build-linux: deps-run
	cmake --workflow --preset linux-build

build-windows: deps-run-windows
	cmake --workflow --preset windows-build

test: deps
	cmake --workflow --preset linux
	cmake --workflow --preset windows
	cmake --workflow --preset linux-asan
	scripts/lint.sh build/linux build/windows

test-linux: deps
	cmake --workflow --preset linux

test-windows: deps
	cmake --workflow --preset windows

# The unit tests and the end-to-end tests again, under AddressSanitizer and UBSan.
test-asan: deps
	cmake --workflow --preset linux-asan

# clang-format (.clang-format), clang-tidy (.clang-tidy) and cppcheck over the project's sources
# of both builds.
lint: deps build
	scripts/lint.sh build/linux build/windows

# The .deb of the X11 program and the .zip of the Windows program, in build/packages.
package: deps build
	cpack --config build/linux/CPackConfig.cmake -B build/packages
	cpack --config build/windows/CPackConfig.cmake -B build/packages

run: build-linux
	scripts/run-linux.sh

run-windows: build-windows
	scripts/run-windows.sh

# Benchmarks print figures and are no part of `make test`; options go through BENCH_ARGS,
# e.g. make bench BENCH_ARGS="--runs 1 --idle-seconds 5". See docs/performance.md.
bench: build
	@bench/install-deps.sh
	bench/run.sh $(BENCH_ARGS)

# The other on-screen keyboards `make bench` measures Tovik against; it never installs them.
bench-peers:
	bench/install-deps.sh --peers

clean:
	rm -rf build
