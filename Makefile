# Thin wrapper around CMake: `make run` shows a verse, `make test` builds and runs every test.
BUILD ?= build
SAN_BUILD ?= build-san
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all build run test test-san bench fuzz install uninstall clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/vorlix/vorlix data

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-san:
	cmake -S . -B $(SAN_BUILD) -DVORLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	bash bench/run_bench.sh $(BUILD)

fuzz:
	bash fuzz/run_fuzzers.sh $${FUZZ_SECONDS:-600}

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes exactly what the last install put in place, by its manifest.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@while IFS= read -r f; do rm -f "$(DESTDIR)$$f" && echo "removed $(DESTDIR)$$f"; done < $(BUILD)/install_manifest.txt

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
