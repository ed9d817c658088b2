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
# builds just that launcher, for each architecture in a build folder of its
# own: $(BUILD)/brand/mytool/win32/mytool.exe and .../win64/mytool.exe
# (ARCH=win32 or ARCH=win64 builds one). Variables left out keep their
# defaults (cmake/launcher.cmake); the default build is never branded.
# The texts travel as make read them, in PELLWORTH_BRAND_* environment
# variables: make never expands them and no shell reads them
# (cmake/brand-cache.cmake takes them from there).
BRAND_VARIABLES := LAUNCHER_NAME ICON VERSION PRODUCT COMPANY DESCRIPTION COPYRIGHT
BRANDED := $(strip $(foreach v,$(BRAND_VARIABLES),$(if $(filter command line,$(origin $(v))),$(v))))
unexport $(BRAND_VARIABLES)
# Nor do they reach the makes that CMake generates, which would expand them.
MAKEOVERRIDES :=
$(foreach v,$(BRANDED),$(eval export PELLWORTH_BRAND_$(v) := $$(value $(v))))
$(foreach v,$(filter-out $(BRANDED),$(BRAND_VARIABLES)),$(eval unexport PELLWORTH_BRAND_$(v)))
export PELLWORTH_BRAND_FOLDER := $(BUILD)/brand/$(or $(value LAUNCHER_NAME),pellworth)
BRAND_ARCHES := $(or $(ARCH),win32 win64)
$(if $(filter-out win32 win64,$(BRAND_ARCHES)),$(error ARCH must be win32 or win64 (got '$(ARCH)')))
brand_toolchain.win32 := cmake/mingw-i686.cmake
brand_toolchain.win64 := cmake/mingw-x86_64.cmake

.PHONY: all setup win32 native branded branded-check branded-win32 branded-win64 check demo bench clean

all: $(if $(BRANDED),branded,win32 native)

setup:
	@bash cmake/setup.sh

win32: setup
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)

branded: $(addprefix branded-,$(BRAND_ARCHES))

# Checks the texts before a build folder exists, so that a refused text
# leaves nothing behind.
branded-check: setup
	@cmake -P cmake/brand-cache.cmake

$(addprefix branded-,win32 win64): branded-%: branded-check
	@cmake -S . -B "$$PELLWORTH_BRAND_FOLDER/$*" --no-warn-unused-cli \
	  -DCMAKE_TOOLCHAIN_FILE=$(brand_toolchain.$*) -DCMAKE_BUILD_TYPE=Release \
	  -U 'LAUNCHER_*' -C cmake/brand-cache.cmake >/dev/null
	@cmake --build "$$PELLWORTH_BRAND_FOLDER/$*" -j $(JOBS) --target pellworth
	@printf 'Built %s\n' "$$PELLWORTH_BRAND_FOLDER/$*/$${PELLWORTH_BRAND_LAUNCHER_NAME:-pellworth}.exe"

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
