# make          builds both launchers (32-bit and 64-bit) and their tests
# make check    builds everything and runs every test, of both architectures
# make demo     shows the launcher that matches JRE= with a sample application
# make bench    measures start-up cost and size of both launchers
# make dist     packs both launchers, the README and the sample into one zip
# ARCH=win32 or ARCH=win64 limits make (and make demo) to one architecture;
# check, bench and dist always take both.
# Each target first installs what is missing (Debian 12, apt-get).

BUILD      := build
NATIVE_BUILD := $(BUILD)/native
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

ARCHES := win32 win64
ifneq ($(filter-out $(ARCHES),$(ARCH)),)
$(error ARCH must be win32 or win64, not '$(ARCH)')
endif
BUILD_ARCHES := $(or $(ARCH),$(ARCHES))
TOOLCHAIN_win32 := cmake/mingw-i686.cmake
TOOLCHAIN_win64 := cmake/mingw-x86_64.cmake

# Branding, given on the command line only:
#   make LAUNCHER_NAME=mytool ICON=app.ico VERSION=2.1.0.0 PRODUCT="My Tool" \
#        COMPANY="Me" DESCRIPTION="My tool" COPYRIGHT="(C) 2026 Me"
# builds just that launcher, in a build folder of its own:
# $(BUILD)/brand/mytool/mytool.exe. Variables left out keep their defaults
# (cmake/launcher.cmake); the default builds in $(BUILD)/win32 and
# $(BUILD)/win64 are never branded.
brand_variable = $(if $(filter LAUNCHER_NAME,$(1)),$(1),LAUNCHER_$(1))
BRANDED := $(strip $(foreach v,LAUNCHER_NAME ICON VERSION PRODUCT COMPANY DESCRIPTION COPYRIGHT,\
  $(if $(filter command line,$(origin $(v))),$(v))))
BRANDING := $(foreach v,$(BRANDED),-D$(call brand_variable,$(v))="$($(v))")
BRAND_BUILD := $(BUILD)/brand/$(or $(LAUNCHER_NAME),pellworth)

.PHONY: all setup $(ARCHES) native branded check demo bench dist clean

all: $(if $(BRANDED),branded,$(BUILD_ARCHES) native)

setup:
	@bash cmake/setup.sh

$(ARCHES): setup
	@cmake -S . -B $(BUILD)/$@ -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$@) \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' >/dev/null
	@cmake --build $(BUILD)/$@ -j $(JOBS)

branded: setup
	@cmake -S . -B $(BRAND_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' $(BRANDING) >/dev/null
	@cmake --build $(BRAND_BUILD) -j $(JOBS) --target pellworth
	@echo "Built $(BRAND_BUILD)/$(or $(LAUNCHER_NAME),pellworth).exe"

native: setup
	@cmake -S . -B $(NATIVE_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS)

# Each Windows tree runs in a Wine prefix of its own architecture; a failing
# tree does not keep the other from running.
check: $(ARCHES) native
	@ctest --test-dir $(NATIVE_BUILD) --output-on-failure
	@status=0; for arch in $(ARCHES); do \
	  bash cmake/test-session.sh $(BUILD) $$arch \
	    ctest --test-dir $(BUILD)/$$arch --output-on-failure || status=1; \
	done; exit $$status

demo: $(BUILD_ARCHES)
	@bash cmake/demo.sh $(BUILD) "$(JRE)"

bench: $(ARCHES) native
	@bash cmake/bench.sh $(BUILD) $(NATIVE_BUILD)

dist: $(ARCHES)
	@bash cmake/dist.sh $(BUILD)/win32 $(BUILD)/win64 $(BUILD)/dist

clean:
	rm -rf $(BUILD)
