# make          builds the launcher and its tests
# make check    builds everything and runs every test
# make demo     builds the launcher and shows it with a sample application
# make bench    measures start-up cost and size
# Each target first installs what is missing (Debian 12, apt-get).

BUILD      := build
WIN_BUILD  := $(BUILD)/win32
NATIVE_BUILD := $(BUILD)/native
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Branding, given on the command line only:
#   make LAUNCHER_NAME=mytool ICON=app.ico VERSION=2.1.0.0 PRODUCT="My Tool" \
#        COMPANY="Me" DESCRIPTION="My tool" COPYRIGHT="(C) 2026 Me"
# builds just that launcher, in a build folder of its own:
# $(BUILD)/brand/mytool/mytool.exe. Variables left out keep their defaults
# (cmake/launcher.cmake); the default build in $(WIN_BUILD) is never branded.
brand_variable = $(if $(filter LAUNCHER_NAME,$(1)),$(1),LAUNCHER_$(1))
BRANDED := $(strip $(foreach v,LAUNCHER_NAME ICON VERSION PRODUCT COMPANY DESCRIPTION COPYRIGHT,\
  $(if $(filter command line,$(origin $(v))),$(v))))
BRANDING := $(foreach v,$(BRANDED),-D$(call brand_variable,$(v))="$($(v))")
BRAND_BUILD := $(BUILD)/brand/$(or $(LAUNCHER_NAME),pellworth)

.PHONY: all setup win32 native branded check demo bench clean

all: $(if $(BRANDED),branded,win32 native)

setup:
	@bash cmake/setup.sh

win32: setup
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)

branded: setup
	@cmake -S . -B $(BRAND_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' $(BRANDING) >/dev/null
	@cmake --build $(BRAND_BUILD) -j $(JOBS) --target pellworth
	@echo "Built $(BRAND_BUILD)/$(or $(LAUNCHER_NAME),pellworth).exe"

native: setup
	@cmake -S . -B $(NATIVE_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS)

check: win32 native
	@ctest --test-dir $(NATIVE_BUILD) --output-on-failure
	@bash cmake/test-session.sh $(BUILD) ctest --test-dir $(WIN_BUILD) --output-on-failure

demo: win32
	@bash cmake/test-session.sh $(BUILD) bash cmake/demo.sh $(WIN_BUILD) "$(JRE)"

bench: win32 native
	@bash cmake/test-session.sh $(BUILD) bash cmake/bench.sh $(WIN_BUILD) $(NATIVE_BUILD)

clean:
	rm -rf $(BUILD)
