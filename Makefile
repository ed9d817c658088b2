# make          builds the launcher and its tests
# make check    builds everything and runs every test
# make demo     builds the launcher and shows it with a sample application
# make bench    measures start-up cost and size
# Each target first installs what is missing (Debian 12, apt-get).

BUILD      := build
WIN_BUILD  := $(BUILD)/win32
NATIVE_BUILD := $(BUILD)/native
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Branding: make LAUNCHER_NAME=mytool ICON=app.ico VERSION=2.1.0.0 PRODUCT="My Tool"
LAUNCHER_NAME ?= pellworth
ICON          ?=
VERSION       ?= 1.0.0.0
PRODUCT       ?= Pellworth
COMPANY       ?= Pellworth
DESCRIPTION   ?= Pellworth Java application launcher
COPYRIGHT     ?= Copyright (C) 2026 The Pellworth developers

BRANDING = -DLAUNCHER_NAME="$(LAUNCHER_NAME)" -DLAUNCHER_ICON="$(abspath $(ICON))" \
  -DLAUNCHER_VERSION="$(VERSION)" -DLAUNCHER_PRODUCT="$(PRODUCT)" \
  -DLAUNCHER_COMPANY="$(COMPANY)" -DLAUNCHER_DESCRIPTION="$(DESCRIPTION)" \
  -DLAUNCHER_COPYRIGHT="$(COPYRIGHT)"
ifeq ($(strip $(ICON)),)
BRANDING := $(subst -DLAUNCHER_ICON="$(abspath $(ICON))",-DLAUNCHER_ICON=,$(BRANDING))
endif

.PHONY: all setup win32 native check demo bench clean

all: win32 native

setup:
	@bash cmake/setup.sh

win32: setup
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release $(BRANDING) >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)

native: setup
	@cmake -S . -B $(NATIVE_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS)

check: all
	@ctest --test-dir $(NATIVE_BUILD) --output-on-failure
	@bash cmake/test-session.sh $(BUILD) ctest --test-dir $(WIN_BUILD) --output-on-failure -j 2

demo: win32
	@bash cmake/test-session.sh $(BUILD) bash cmake/demo.sh $(WIN_BUILD) "$(JRE)"

bench: all
	@bash cmake/test-session.sh $(BUILD) bash cmake/bench.sh $(WIN_BUILD) $(NATIVE_BUILD)

clean:
	rm -rf $(BUILD)
