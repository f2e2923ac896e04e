# The two ways in: `make run` opens the editor, `make test` builds and passes the tests.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build configure

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DKOLBRIX_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run:
	./tools/install-deps
	$(MAKE) build
	$(BUILD)/kolbrix $(ARGS)

test:
	./tools/install-deps --test
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
