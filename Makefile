# Quick start: `make run` builds and starts the keypad; `make test` builds both programs and
# runs every test. Both install what is missing first.
.PHONY: deps build build-linux build-windows build-asan test test-linux test-windows test-asan lint \
	run run-windows clean

deps:
	@scripts/install-deps.sh

build: build-linux build-windows

build-linux: deps
	cmake --preset linux
	cmake --build --preset linux

build-windows: deps
	cmake --preset windows
	cmake --build --preset windows

build-asan: deps
	cmake --preset linux-asan
	cmake --build --preset linux-asan

test: build build-asan
	ctest --preset linux
	ctest --preset windows
	ctest --preset linux-asan
	scripts/lint.sh build/linux build/windows

test-linux: build-linux
	ctest --preset linux

test-windows: build-windows
	ctest --preset windows

# The unit tests and the end-to-end tests again, under AddressSanitizer and UBSan.
test-asan: build-asan
	ctest --preset linux-asan

# clang-tidy (.clang-tidy) and cppcheck over the project's sources of both builds.
lint: build
	scripts/lint.sh build/linux build/windows

run: build-windows
	scripts/run-windows.sh

run-windows: build-windows
	scripts/run-windows.sh

clean:
	rm -rf build
