# The two commands a newcomer needs: `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

PREFIX     ?= /usr/local

.PHONY: deps configure build play test asan lint bench screenshot install uninstall package clean \
        fuzz crash-test memory window-memory

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/silkbrawl

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests again under the address and undefined-behaviour sanitizers.
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSILKBRAWL_SANITIZE=ON -DSILKBRAWL_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The member-naming rules of .clang-tidy over the game, the engine and the program; any
# finding fails.
lint: configure
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(engine|game|app)/' > $(BUILD)/lint.log 2>&1 || \
	  { grep -E 'warning:|error:' $(BUILD)/lint.log | sort -u; echo "lint: findings above (whole output in $(BUILD)/lint.log)"; exit 1; }
	@echo "lint: member names follow .clang-tidy"

bench: build
	./$(BUILD)/bench/silkbrawl-bench

# The fuzz targets of tools/fuzz, built with clang's libFuzzer in their own folder, each
# for FUZZ_SECONDS (or FUZZ_RUNS inputs when given), FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?=
FUZZ_JOBS    ?= 4
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSILKBRAWL_FUZZ=ON \
	  -DSILKBRAWL_BUILD_TESTS=OFF -DSILKBRAWL_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_JOBS=$(FUZZ_JOBS) bash tools/fuzz/run.sh $(FUZZ_BUILD)

# N kills with SIGKILL while the game saves, CRASH_JOBS side by side; every save is
# checked after every kill.
N          ?= 200
CRASH_JOBS ?= 4
crash-test: build
	bash tools/crash/crash-test.sh $(BUILD) $(N) $(CRASH_JOBS)

# The resident memory of a long headless run, match by match.
MATCHES ?= 300
memory: build
	./$(BUILD)/tools/memory/silkbrawl-autoplay-memory --matches $(MATCHES)

# The peak resident memory of windowed quick matches, seeds 1 to WINDOW_RUNS (under Xvfb
# when there is no display).
WINDOW_RUNS ?= 3
window-memory: build
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24") ./$(BUILD)/tools/memory/silkbrawl-window-memory \
	  --game $(BUILD)/app/silkbrawl --runs $(WINDOW_RUNS)

# The game under $(PREFIX) (bin/, share/silkbrawl, the launcher entry, icons, manual);
# DESTDIR=... stages it elsewhere. The files put there are listed in $(INSTALLED), which
# `make uninstall` removes again. (CMake's own install_manifest.txt is no guide: making
# the package rewrites it with the package's /usr paths.)
INSTALLED = $(BUILD)/installed-files.txt

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(INSTALLED)

uninstall:
	@test -f $(INSTALLED) || { echo "uninstall: no $(INSTALLED): nothing was installed from $(BUILD)"; exit 1; }
	@xargs -d '\n' rm -f -- < $(INSTALLED)
	@sed -n 's|\(/share/silkbrawl\)/.*|\1|p' $(INSTALLED) | sort -u | \
	  while read -r d; do if [ -d "$$d" ]; then find "$$d" -depth -type d -empty -delete; fi; done
	@echo "uninstall: removed the $$(grep -c "" $(INSTALLED)) files listed in $(INSTALLED)"
	@rm -f $(INSTALLED)

# A Debian package of the same files under /usr, in $(BUILD)/silkbrawl_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
