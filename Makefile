# Drives the whole build: Debian packages and npm modules, CMake for every C++ target and the
# embedded document, CTest for every test. `make run` installs and builds only the application;
# every other target works on the full build with the tests, the test host and the benches.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_BUILD_TYPE ?= Release

.PHONY: all deps app-deps configure app-configure build app-build test run bench fuzz clean

all: build

deps:
	bash tools/install-deps.sh test

app-deps:
	bash tools/install-deps.sh app

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) -DTALLYFERN_TESTS=ON

app-configure: app-deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) -DTALLYFERN_TESTS=OFF

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

app-build: app-configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: app-build
	$(BUILD_DIR)/tallyfern

bench: build
	bash tools/run-bench.sh $(BUILD_DIR)

fuzz: build
	cmake --build $(BUILD_DIR) --target fuzz

clean:
	rm -rf $(BUILD_DIR)
