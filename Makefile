# The two commands: `make run` starts Olvanta on a demo packet,
# `make test` runs every test (default build, its Debian package, ASan/UBSan
# build, a ThreadSanitizer build of the worker threads' tests, fuzzers).
# `make package` builds the Debian package into build/package/.

FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)

.PHONY: all deps build run package test test-default test-package test-asan test-tsan test-fuzz format clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Only the program is built here; the tests and benchmarks wait for `make test`.
run: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target olvanta
	@scripts/run-demo build/default/src/shell/olvanta

# The package is made from the default build, so packaging compiles nothing new.
package: build
	rm -f build/package/olvanta_*.deb
	cpack --config build/default/CPackConfig.cmake -B build/package

test: deps test-default test-package test-asan test-tsan test-fuzz
	@echo "All tests passed."

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-package: package
	scripts/check-package build/package/olvanta_*.deb

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The engine's worker threads under ThreadSanitizer: only the tests that run
# them are built and run.
test-tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target test_engine
	ctest --preset tsan -j $(JOBS)

test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# Every body of an if, for or while is braced, single statements too;
# clang-tidy puts the braces in (clang-format 14 cannot), then clang-format
# lays the code out.
format: build
	run-clang-tidy -p build/default -quiet -fix -checks='-*,readability-braces-around-statements' \
		-header-filter='$(CURDIR)/(src|tests|bench)/.*' >/dev/null
	find src tests fuzz bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build
