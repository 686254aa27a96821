# Dashwell — the two set-up commands of the README, plus benchmarks.
#   make run    install what is missing, build, start the trainer
#   make test   install what is missing, build, run every test (normal, ThreadSanitizer, AddressSanitizer)
#   make bench  build and run the benchmarks

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_FLAGS ?= --output-on-failure --timeout 600

.PHONY: all deps build build-tsan build-asan run test test-normal test-tsan test-asan bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j$(JOBS)

build-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build/tsan -j$(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j$(JOBS)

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
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp" \
	ctest --test-dir build/asan $(CTEST_FLAGS) -j$(JOBS)

test: test-normal test-tsan test-asan

bench: build
	@scripts/run-benchmarks

clean:
	rm -rf build
