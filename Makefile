# Drives the whole build: Debian packages and npm modules, CMake for every C++ target and the
# embedded document, CTest for every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_BUILD_TYPE ?= Release

.PHONY: all deps configure build test run bench fuzz clean

all: build

deps:
	bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/tallyfern

bench: build
	bash tools/run-bench.sh $(BUILD_DIR)

fuzz: build
	cmake --build $(BUILD_DIR) --target fuzz

clean:
	rm -rf $(BUILD_DIR)
