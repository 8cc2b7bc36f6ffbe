# Thin front door over CMake. `make test` and `make play` work on a fresh Debian 12 machine.
JOBS     ?= $(shell nproc)
BUILD    ?= build
ASAN     ?= build-asan
FUZZ     ?= build-fuzz
FUZZ_SECONDS ?= 30
SOAK_SECONDS ?= 600
SOAK_SEED    ?= 1
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps build asan test test-normal test-asan fuzz soak soak-short play bench references report clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

asan: deps
	@[ -f $(ASAN)/CMakeCache.txt ] || cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMATCH3_SANITIZE=ON -DMATCH3_BUILD_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

# Fuzz targets need clang's libFuzzer; each runs for a bounded time.
fuzz: deps
	@[ -f $(FUZZ)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ) -j $(JOBS)
	@set -e; for f in $(FUZZ)/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  mkdir -p $(FUZZ)/corpus/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -print_final_stats=0 \
	      $(FUZZ)/corpus/$$name fuzz/seeds/$$name 2>$(FUZZ)/$$name.log || { tail -50 $(FUZZ)/$$name.log; exit 1; }; \
	  echo "$$name: no crash"; \
	done

# The soak plays seeded mutations of the catalogue levels with random moves under the invariant
# check (--check) and the sanitizers, and fails on any breach, stuck board, crash or hang, on an
# attempt whose heap (resident size in a Release build) rises by more than 16 MiB, and on a
# worker whose memory grows over the many attempts it plays in one process in the second half
# of the time; the levels that failed are kept in $(ASAN)/soak-failures with the command that
# replays each.
# `make soak` runs SOAK_SECONDS (600); `make test` runs a short one. No round starts after the
# time is up and a worker that sends nothing for 15 s counts as hung, so the short run takes at
# most about 60 s.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
soak: asan
	$(SAN_ENV) $(ASAN)/bin/match3-sim soak assets/level --seconds $(SOAK_SECONDS) --seed $(SOAK_SEED) \
	  --jobs $(JOBS) --worker-timeout 60 --out $(ASAN)/soak-failures

soak-short: asan
	$(SAN_ENV) $(ASAN)/bin/match3-sim soak assets/level --seconds 40 --seed $(SOAK_SEED) \
	  --jobs $(JOBS) --worker-timeout 15 --out $(ASAN)/soak-failures

test: test-normal test-asan fuzz soak-short

# The game in a window: level 1 of the catalogue (ARGS="--level 8 --stats" for others).
play: build
	$(BUILD)/bin/match3 $(ARGS)

# The designer's report over the catalogue: REPORT_RUNS attempts per level (1000, the attempts
# the difficulty bands are measured with), written to $(BUILD)/report; prints the path of its
# index.html and opens nothing, and writes its summary table with each level's band to
# REPORT_SUMMARY (docs/catalogue-report.md, committed). Stuck attempts (status 1) still leave a
# complete report; a level off its band is listed at the end of the summary.
REPORT_RUNS ?= 1000
REPORT_OUT  ?= $(BUILD)/report
REPORT_SUMMARY ?= docs/catalogue-report.md
report: build
	@$(BUILD)/bin/match3-sim report assets/level --runs $(REPORT_RUNS) --jobs $(JOBS) --out $(REPORT_OUT) \
	  || [ $$? -eq 1 ]
	@python3 tools/report/summary.py $(REPORT_OUT)/report.json -o $(REPORT_SUMMARY) \
	  && echo "summary: $(REPORT_SUMMARY)" || echo "summary: $(REPORT_SUMMARY) (levels off the plan are listed at its end)"

# Rewrites the screenshot references in tests/desktop/reference after a deliberate change of look.
references: build
	MATCH3_UPDATE_REFERENCES=1 $(BUILD)/bin/test_desktop --gtest_filter='Screenshot*:RealArt*'

# The desktop benches need a display: without one they run under xvfb-run (software GL).
bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; \
	  case "$$b" in *bench_desktop_*) [ -n "$$DISPLAY" ] || b="xvfb-run -a -s '-screen 0 1600x1200x24' $$b";; esac; \
	  eval $$b; done

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
