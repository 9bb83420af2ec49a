# Thin wrapper around CMake: `make run` shows a verse, `make test` builds and runs every test.
BUILD ?= build
SAN_BUILD ?= build-san
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
MANIFEST ?= $(BUILD)/install_manifest.txt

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

# Removes exactly what the last install put in place, as its manifest lists
# it, then vorlix's own directories (share/vorlix, share/doc/vorlix) once they
# are empty. CMake writes the manifest's last line without a line end.
uninstall:
	@test -f "$(MANIFEST)" || { echo "nothing installed from $(BUILD): no $(MANIFEST)"; exit 1; }
	@status=0; \
	while IFS= read -r f || [ -n "$$f" ]; do \
	  target="$(DESTDIR)$$f"; \
	  if [ -e "$$target" ] || [ -L "$$target" ]; then \
	    rm -f "$$target" && echo "removed $$target" || status=1; \
	  fi; \
	  dir=$${target%/*}; \
	  case "$$dir" in */vorlix) rmdir "$$dir" 2>/dev/null && echo "removed $$dir/";; esac; \
	done < "$(MANIFEST)"; \
	exit $$status

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
