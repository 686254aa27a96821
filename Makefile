# Dashwell — the two set-up commands of the README, plus the package and benchmarks.
#   make run    install what the trainer needs, build the trainer alone, start it
#   make test   install the test tools too, build everything, run every test (normal,
#               ThreadSanitizer, AddressSanitizer, fuzz)
#   make deb    build the Debian package build/dashwell_<version>_<arch>.deb
#   make bench  build the benchmarks (build/benchmarks, JOBS at once) and run them
#   make fuzz   build and run the fuzz targets, FUZZ_SECONDS each (default 300)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The build's own make runs below this one: no "Entering directory" lines from it.
MAKEFLAGS += --no-print-directory
CTEST_FLAGS ?= --output-on-failure --timeout 600
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30

.PHONY: all deps deps-run deps-deb build build-run build-tsan build-asan build-fuzz run deb test test-normal \
	test-tsan test-asan test-fuzz fuzz bench clean

all: build

# What the trainer needs, and everything the tests need besides.
deps-run:
	@scripts/install-deps run

deps-deb:
	@scripts/install-deps run deb

deps:
	@scripts/install-deps run test

# The trainer alone: the same build folder, configured without tests and benchmarks.
build-run: deps-run
	cmake --preset run
	cmake --build build -j$(JOBS) --target dashwell

build: deps
	cmake --preset default
	cmake --build build -j$(JOBS)

build-tsan: deps
	cmake --preset tsan
	cmake --build build/tsan -j$(JOBS) --target test_qso test_contest test_input test_audio test_band

build-asan: deps
	cmake --preset asan
	cmake --build build/asan -j$(JOBS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build build/fuzz -j$(JOBS) --target fuzz_all

run: build-run
	./build/dashwell

# The Debian package of the trainer, packed from what `cmake --install` installs, under /usr.
deb: deps-deb
	cmake --preset run
	cmake --build build -j$(JOBS) --target dashwell
	cd build && cpack -G DEB

test-normal: build
	ctest --test-dir build $(CTEST_FLAGS) -j$(JOBS)

# The contact engine's threads, and the mixer's with its receiver, under ThreadSanitizer.
test-tsan: build-tsan
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	ctest --test-dir build/tsan $(CTEST_FLAGS) -j$(JOBS) -L 'qso|contest|input|audio|band'

# Every test under AddressSanitizer and UBSan.
test-asan: build-asan
	ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
	LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0" \
	ctest --test-dir build/asan $(CTEST_FLAGS) -j$(JOBS)

# The fuzz targets for a short while each, under ASan + UBSan.
test-fuzz: build-fuzz
	@scripts/run-fuzz $(FUZZ_TEST_SECONDS)

# Every stage runs, whatever an earlier one gave, so that a failure in one hides none of the
# others; the run fails at the end, naming the stages that failed.
TEST_STAGES = test-normal test-tsan test-asan test-fuzz

test: deps
	@failed=""; \
	for stage in $(TEST_STAGES); do \
	    echo "== make $$stage"; \
	    $(MAKE) $$stage || failed="$$failed $$stage"; \
	done; \
	if [ -n "$$failed" ]; then echo "make test: FAILED:$$failed" >&2; exit 1; fi; \
	echo "make test: every stage passed ($(TEST_STAGES))"

fuzz: build-fuzz
	@scripts/run-fuzz $(FUZZ_SECONDS)

# The benchmarks build in a folder of their own (build/benchmarks): the normal build is left as it is.
bench: deps
	cmake --preset bench
	cmake --build build/benchmarks -j$(JOBS) --target bench_all
	@BUILD=build/benchmarks scripts/run-benchmarks

clean:
	rm -rf build
