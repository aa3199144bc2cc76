# The two commands of the README: `make run` and `make test`; and `make package`, the Debian package.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
DEMO ?= $(BUILD)/demo-album

.PHONY: deps configure build run test package bench demo clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./scripts/make-demo-album $(DEMO)

run: build demo
	$(BUILD)/bin/elvanist "$(abspath $(DEMO))"

test: build
	./scripts/run-tests $(BUILD)

# The .deb of the build, in $(BUILD): CPack installs the build's tree under /usr and packs it.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/elvanist_*.deb

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

clean:
	rm -rf $(BUILD)
