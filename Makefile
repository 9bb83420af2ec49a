# Thin wrapper around CMake: `make run` shows a verse, `make test` builds and runs the tests.
#   make            the programs only (no tests, no GoogleTest needed)
#   make run        builds vorlix alone, then shows a verse of data/VORQUOTE.VQT
#   make test       builds the programs and their tests, then runs the tests
#   make test-san   the same with AddressSanitizer and UBSan, in build-san/
#   make test-deb   builds the Debian packages and checks them (lintian too)
#   make install    installs stripped programs; PREFIX (/usr/local) and DESTDIR as usual
#   make uninstall  removes what `make install` put into the same DESTDIR and PREFIX
#   make deb        builds the Debian packages in build/deb/ (DEB_BUILD_OPTIONS=nocheck: no tests)
# The build shows one line of progress that rewrites itself on a terminal
# (Ninja's, when ninja is installed); V=1 shows every command in full.
BUILD ?= build
SAN_BUILD ?= build-san
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# Where `make deb` copies the tree and builds the package.
DEB_DIR ?= $(BUILD)/deb
# The CMake generator of a new build tree: Ninja when installed.
GENERATOR ?= $(if $(shell command -v ninja 2>/dev/null),Ninja,Unix Makefiles)
V ?=

# The makes that `cmake --build` starts print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# Configures a build tree quietly: CMake's status lines go to configure.log in
# it, warnings and errors to the terminal.
configure = echo "configuring $(1)/ ($(GENERATOR))" && mkdir -p $(1) \
  && cmake -S . -B $(1) -G "$(GENERATOR)" $(2) > $(1)/configure.log \
  || { rm -f $(1)/CMakeCache.txt; echo "configuring $(1) failed; CMake's output: $(1)/configure.log"; exit 1; }

# Builds in a build tree after one line that says what: $(1) the tree, $(2)
# the targets (none: all), $(3) what they are, in words.
cmake_build = echo "building $(3) in $(1)/" \
  && cmake --build $(1) -j $(JOBS) $(if $(2),--target $(2)) $(if $(filter 1,$(V)),--verbose)

.PHONY: all build run test test-san test-deb bench bench-startup fuzz install uninstall deb clean

all: build

$(BUILD)/CMakeCache.txt:
	@$(call configure,$(BUILD),$(CMAKE_FLAGS))

$(SAN_BUILD)/CMakeCache.txt:
	@$(call configure,$(SAN_BUILD),-DVORLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS))

build: $(BUILD)/CMakeCache.txt
	@$(call cmake_build,$(BUILD),,the programs)

run: $(BUILD)/CMakeCache.txt
	@$(call cmake_build,$(BUILD),vorlix,vorlix)
	@$(BUILD)/vorlix/vorlix data

test: $(BUILD)/CMakeCache.txt
	@$(call cmake_build,$(BUILD),all all_tests,the programs and their tests)
	@bash tools/run_tests.sh $(BUILD) $(JOBS)

test-san: $(SAN_BUILD)/CMakeCache.txt
	@$(call cmake_build,$(SAN_BUILD),all all_tests,the programs and their tests with the sanitizers)
	@bash tools/run_tests.sh $(SAN_BUILD) $(JOBS)

# The package check: builds the packages as `make deb` does, without their
# tests, in $(BUILD)/deb-check/, and checks what they hold, lintian included.
# The packaged programs' output is compared with vorlix built here.
test-deb: $(BUILD)/CMakeCache.txt
	@$(call cmake_build,$(BUILD),vorlix,vorlix)
	@SOURCE_DIR="$(CURDIR)" BUILD_DIR="$(abspath $(BUILD))" bash tests/terminal/debian_package.sh

bench: build
	bash bench/run_bench.sh $(BUILD)

bench-startup: build
	python3 bench/startup_pty.py $(BUILD)

fuzz:
	bash fuzz/run_fuzzers.sh $${FUZZ_SECONDS:-600}

# Stripped here, not in the CMake install rules, so that a package build keeps
# its own stripping and debug-symbol package. Each install keeps the list of
# its files in PREFIX/share/vorlix/installed-files, which `make uninstall`
# reads: it needs no build tree.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip
	@bash tools/install_manifest.sh keep "$(BUILD)" "$(DESTDIR)" "$(PREFIX)"

uninstall:
	@bash tools/install_manifest.sh remove "$(DESTDIR)" "$(PREFIX)"

deb:
	@bash tools/build_deb.sh "$(DEB_DIR)"

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
