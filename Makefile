# Thin wrapper around CMake: `make run` shows a verse, `make test` builds and runs every test.
#   make            the programs only (no tests, no GoogleTest needed)
#   make run        builds vorlix alone, then shows a verse of data/VORQUOTE.VQT
#   make test       builds the programs and every test, then runs the tests
#   make install    installs stripped programs; PREFIX (/usr/local) and DESTDIR as usual
#   make uninstall  removes what `make install` put into the same DESTDIR and PREFIX
#   make deb        builds the Debian package in build/deb/ (DEB_BUILD_OPTIONS=nocheck: no tests)
BUILD ?= build
SAN_BUILD ?= build-san
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# Where `make deb` copies the tree and builds the package.
DEB_DIR ?= $(BUILD)/deb

# The makes that `cmake --build` starts print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# Configures a build tree quietly: CMake's status lines go to configure.log in
# it, warnings and errors to the terminal.
configure = mkdir -p $(1) && cmake -S . -B $(1) $(2) > $(1)/configure.log \
  || { rm -f $(1)/CMakeCache.txt; echo "configuring $(1) failed; CMake's output: $(1)/configure.log"; exit 1; }

.PHONY: all build run test test-san bench bench-startup fuzz install uninstall deb clean

all: build

$(BUILD)/CMakeCache.txt:
	@$(call configure,$(BUILD),$(CMAKE_FLAGS))

$(SAN_BUILD)/CMakeCache.txt:
	@$(call configure,$(SAN_BUILD),-DVORLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS))

build: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target vorlix
	@$(BUILD)/vorlix/vorlix data

test: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --build $(BUILD) -j $(JOBS) --target all_tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-san: $(SAN_BUILD)/CMakeCache.txt
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target all_tests
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	bash bench/run_bench.sh $(BUILD)

bench-startup: build
	python3 bench/startup_pty.py $(BUILD)

fuzz:
	bash fuzz/run_fuzzers.sh $${FUZZ_SECONDS:-600}

# Stripped here, not in the CMake install rules, so that a package build keeps
# its own stripping and debug-symbol package. Each DESTDIR+PREFIX keeps its own
# manifest under $(BUILD)/install-manifests/.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	@bash tools/install_manifest.sh keep "$(BUILD)" "$(DESTDIR)" "$(PREFIX)"

uninstall:
	@bash tools/install_manifest.sh remove "$(BUILD)" "$(DESTDIR)" "$(PREFIX)"

deb:
	@bash tools/build_deb.sh "$(DEB_DIR)"

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
