# make          builds the three launchers (32-bit, 64-bit and ARM64), each
#               with its console twin, and their tests
# make check    builds everything and runs every test, of both architectures
#               and the native tree at the same time
# make demo     shows the launcher that matches JRE= with a sample application
# make fuzz     runs every reader's fuzz target for FUZZ_SECONDS (default 180)
#               each, FUZZ_JOBS (default 1) at a time (see doc/development.md)
# make bench    measures start-up cost and size of both launchers
# make dist     packs both launchers, their check tools, the branding tool
#               (Windows, Linux, sources), the packager's guide, the licence
#               and the sample into one zip, with SHA256SUMS;
#               signs the exes when given SIGN_... (see below)
# ARCH=win32, ARCH=win64 or ARCH=arm64 limits make (and make demo) to one
# architecture; check, bench and dist always take all three.
# Each target first installs what is missing (Debian 12, apt-get).

BUILD      := build
NATIVE_BUILD := $(BUILD)/native
FUZZ_BUILD := $(BUILD)/fuzz
FUZZ_SECONDS ?= 180
FUZZ_JOBS ?= 1
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

ARCHES := win32 win64 arm64
ifneq ($(filter-out $(ARCHES),$(ARCH)),)
$(error ARCH must be win32, win64 or arm64, not '$(ARCH)')
endif
BUILD_ARCHES := $(or $(ARCH),$(ARCHES))
TOOLCHAIN_win32 := cmake/mingw-i686.cmake
TOOLCHAIN_win64 := cmake/mingw-x86_64.cmake
TOOLCHAIN_arm64 := cmake/clang-aarch64.cmake
# The arm64 root with Debian's arm64 Wine that the ARM64 tree's tests run
# in (cmake/arm64-wine-root.sh; cmake/wine-arm64.sh finds it there), made
# once and kept; about 550 MB.
ARM64_WINE_ROOT := build/arm64-wine

# Branding, given on the command line only:
#   make LAUNCHER_NAME=mytool ICON=app.ico VERSION=2.1.0.0 PRODUCT="My Tool" \
#        COMPANY="Me" DESCRIPTION="My tool" COPYRIGHT="(C) 2026 Me" \
#        DOWNLOAD_PAGE=https://example.com/java17 [CONSOLE=yes]
# builds just that launcher, for each architecture in a build folder of its
# own: $(BUILD)/brand/mytool/win32/mytool.exe and .../win64/mytool.exe
# (ARCH=win32 or ARCH=win64 builds one); with CONSOLE=yes it is the console
# twin, under the same name. Variables left out keep their defaults
# (cmake/launcher.cmake); the default builds in $(BUILD)/win32 and
# $(BUILD)/win64 are never branded.
# The texts travel as make read them, in PELLWORTH_BRAND_* environment
# variables: make never expands them and no shell reads them
# (cmake/brand-cache.cmake takes them from there).
BRAND_VARIABLES := LAUNCHER_NAME ICON VERSION PRODUCT COMPANY DESCRIPTION COPYRIGHT DOWNLOAD_PAGE CONSOLE
BRANDED := $(strip $(foreach v,$(BRAND_VARIABLES),$(if $(filter command line,$(origin $(v))),$(v))))
unexport $(BRAND_VARIABLES)
# Nor do they reach the makes that CMake generates, which would expand them.
MAKEOVERRIDES :=
$(foreach v,$(BRANDED),$(eval export PELLWORTH_BRAND_$(v) := $$(value $(v))))
$(foreach v,$(filter-out $(BRANDED),$(BRAND_VARIABLES)),$(eval unexport PELLWORTH_BRAND_$(v)))
export PELLWORTH_BRAND_FOLDER := $(BUILD)/brand/$(or $(value LAUNCHER_NAME),pellworth)

# DPI_AWARE=no leaves the DPI awareness out of the manifest of every launcher
# built (default and branded), for applications whose Java does not scale its
# windows (Java 8 and older); yes, the default, declares it per monitor.
# Given on the command line, like the branding; its value is read as it is.
DPI_AWARE_SETTING := $(if $(filter command line,$(origin DPI_AWARE)),$(value DPI_AWARE),yes)
ifneq ($(filter-out yes no,$(DPI_AWARE_SETTING))$(words $(DPI_AWARE_SETTING)),1)
$(error DPI_AWARE must be yes or no)
endif
unexport DPI_AWARE

# The demo's system DPI, for a look at a scaled screen: make demo DPI=144.
DEMO_DPI := $(if $(filter command line,$(origin DPI)),$(value DPI),96)
ifneq ($(strip $(subst 0,,$(subst 1,,$(subst 2,,$(subst 3,,$(subst 4,,$(subst 5,,$(subst 6,,$(subst 7,,$(subst 8,,$(subst 9,,$(DEMO_DPI))))))))))))$(words $(DEMO_DPI)),1)
$(error DPI must be a number, such as 144)
endif
unexport DPI

# Signing of make dist (cmake/sign.sh), given on the command line or in the
# environment:
#   make dist SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_PASSWORD_FILE=pass.txt]
#   make dist SIGN_PKCS12=cert.pfx [SIGN_PASSWORD_FILE=pass.txt]
# with SIGN_TIMESTAMP_URL=https://... for a time stamp. Like the branding,
# they reach the recipe as given: make expands nothing in them.
SIGN_VARIABLES := SIGN_CERT SIGN_KEY SIGN_PKCS12 SIGN_PASSWORD_FILE SIGN_TIMESTAMP_URL
unexport $(SIGN_VARIABLES)
$(foreach v,$(SIGN_VARIABLES),$(if $(filter command line environment,$(origin $(v))),\
  $(eval export PELLWORTH_$(v) := $$(value $(v))),$(eval unexport PELLWORTH_$(v))))

.PHONY: all setup arm64-wine $(ARCHES) native fuzz-build fuzz branded branded-check $(addprefix branded-,$(ARCHES)) check demo bench dist clean

all: $(if $(BRANDED),branded,$(BUILD_ARCHES) native)

setup:
	@bash cmake/setup.sh

arm64-wine: setup
	@bash cmake/arm64-wine-root.sh $(ARM64_WINE_ROOT)

# Each build takes its own -j: under the jobserver of a make -j (as in make
# check) it would only be reset, with a warning.
$(ARCHES): setup
	@cmake -S . -B $(BUILD)/$@ --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$@) \
	  -DCMAKE_BUILD_TYPE=Release -U 'LAUNCHER_*' -DLAUNCHER_DPI_AWARE=$(DPI_AWARE_SETTING) >/dev/null
	@env -u MAKEFLAGS cmake --build $(BUILD)/$@ -j $(JOBS)

branded: $(addprefix branded-,$(BUILD_ARCHES))

# Checks the texts before a build folder exists, so that a refused text
# leaves nothing behind.
branded-check: setup
	@cmake -P cmake/brand-cache.cmake

$(addprefix branded-,$(ARCHES)): branded-%: branded-check
	@cmake -S . -B "$$PELLWORTH_BRAND_FOLDER/$*" --no-warn-unused-cli \
	  -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$*) -DCMAKE_BUILD_TYPE=Release \
	  -U 'LAUNCHER_*' -DLAUNCHER_DPI_AWARE=$(DPI_AWARE_SETTING) -C cmake/brand-cache.cmake >/dev/null
	@cmake --build "$$PELLWORTH_BRAND_FOLDER/$*" -j $(JOBS) --target pellworth
	@printf 'Built %s\n' "$$PELLWORTH_BRAND_FOLDER/$*/$${PELLWORTH_BRAND_LAUNCHER_NAME:-pellworth}.exe"

native: setup
	@cmake -S . -B $(NATIVE_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@env -u MAKEFLAGS cmake --build $(NATIVE_BUILD) -j $(JOBS)

# The readers' fuzz targets: clang with libFuzzer and the sanitizers, a tree
# of its own. The Windows trees' exes and DLLs seed the PE targets.
fuzz-build: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELLWORTH_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
	  -DPELLWORTH_PE_TREES="$(abspath $(BUILD)/win32);$(abspath $(BUILD)/win64)" >/dev/null
	@env -u MAKEFLAGS cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build $(ARCHES)
	@FUZZ_JOBS=$(FUZZ_JOBS) bash cmake/fuzz.sh all $(FUZZ_BUILD) $(FUZZ_SECONDS) \
	  $(BUILD)/win32 $(BUILD)/win64

# The four trees are built, then tested, at the same time: the native tree,
# the fuzz tree (each target a few seconds, then its regression inputs), and
# each Windows tree in a Wine prefix and on a display of its own. Each
# tree's output goes to $(BUILD)/check-<tree>.log and is shown whole when the
# tree is done; a failing tree does not keep the others from running.
check:
	@$(MAKE) --no-print-directory -j 5 BUILD=$(BUILD) JOBS=$(JOBS) DPI_AWARE=$(DPI_AWARE_SETTING) \
	  $(ARCHES) native fuzz-build arm64-wine
	@JOBS=$(JOBS) bash cmake/check.sh $(BUILD) $(NATIVE_BUILD) $(FUZZ_BUILD) $(ARCHES)

demo: $(BUILD_ARCHES)
	@bash cmake/demo.sh $(BUILD) "$(JRE)" "$(ARCH)" $(DEMO_DPI)

bench: $(ARCHES) native
	@bash cmake/bench.sh $(BUILD) $(NATIVE_BUILD)

dist: $(ARCHES) native
	@env $(foreach v,$(SIGN_VARIABLES),$(v)="$$PELLWORTH_$(v)") \
	  bash cmake/dist.sh $(BUILD)/win32 $(BUILD)/win64 $(NATIVE_BUILD) $(BUILD)/dist $(BUILD)/arm64

clean:
	rm -rf $(BUILD)
