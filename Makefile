# The two ways in: `make run` opens the editor, `make test` builds and passes the tests.
# `make install` puts kolbrix, kolconv, KOLBRIX.DOC and the man pages under PREFIX.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build configure install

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

# The prefix is configured too: the help names the manual where it is installed.
install: configure
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)
