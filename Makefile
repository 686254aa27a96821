# Dashwell — the two set-up commands of the README, plus benchmarks.
#   make run    install what is missing, build, start the trainer
#   make test   install what is missing, build, run every test (normal, ThreadSanitizer, AddressSanitizer)
#   make bench  build and run the benchmarks
#   make fuzz   build and run the fuzz targets, FUZZ_SECONDS each (default 300)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_FLAGS ?= --output-on-failure --timeout 600
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30

.PHONY: all deps build build-tsan build-asan build-fuzz run test test-normal test-tsan test-asan test-fuzz fuzz bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j$(JOBS)

build-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j$(JOBS) --target test_qso test_contest test_console

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j$(JOBS)

build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j$(JOBS) --target fuzz_all

run: build
	./build/dashwell

test-normal: build
	ctest --test-dir build $(CTEST_FLAGS) -j$(JOBS)

# The contact engine's threads under ThreadSanitizer.
test-tsan: build-tsan
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	ctest --test-dir build/tsan $(CTEST_FLAGS) -j$(JOBS) -L 'qso|contest|console'

# Every test under AddressSanitizer and UBSan.
test-asan: build-asan
	ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0" \
	ctest --test-dir build/asan $(CTEST_FLAGS) -j$(JOBS)

# The fuzz targets for a short while each, under ASan + UBSan.
test-fuzz: build-fuzz
	@scripts/run-fuzz $(FUZZ_TEST_SECONDS)

test: test-normal test-tsan test-asan test-fuzz

fuzz: build-fuzz
	@scripts/run-fuzz $(FUZZ_SECONDS)

bench: build
	@scripts/run-benchmarks

clean:
	rm -rf build
