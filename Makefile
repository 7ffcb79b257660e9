# Quick start: `make run` builds and starts the keypad; `make test` builds both programs and
# runs every test. Both install what is missing first.
.PHONY: deps build build-linux build-windows test test-linux test-windows run run-windows clean

deps:
	@scripts/install-deps.sh

build: build-linux build-windows

build-linux: deps
	cmake --preset linux
	cmake --build --preset linux

build-windows: deps
	cmake --preset windows
	cmake --build --preset windows

test: build
	ctest --preset linux
	ctest --preset windows

test-linux: build-linux
	ctest --preset linux

test-windows: build-windows
	ctest --preset windows

run: build-windows
	scripts/run-windows.sh

run-windows: build-windows
	scripts/run-windows.sh

clean:
	rm -rf build
