#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
# Called by make before every build; it does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-qpa-plugins       # Widgets, PrintSupport, Test; the xcb and offscreen platforms
  qt6-charts-dev libqt6opengl6-dev   # the rating block's curves, Qt Charts (its CMake files need Qt OpenGL's)
  libcups2-dev                       # the engine hands finished print jobs to CUPS itself
  libfontconfig-dev                  # the start-up sets fontconfig up ahead, on a thread
  libbenchmark-dev                   # bench/
  libxtst-dev                        # bench/ sends wheel notches and clicks through the X server (XTest)
  xvfb xauth                         # window screenshots and `xvfb-run make run`
  poppler-utils                      # tests read the produced PDFs with pdftotext/pdfinfo/pdffonts
  ngspice                            # tests hold the rectifier solver and the SPICE export against it
  cups printer-driver-cups-pdf       # the end-to-end printing test runs a private cupsd
  fonts-wine fonts-liberation2 fonts-dejavu-core   # metric-close substitutes for the Windows fonts
  clang-format                       # make test checks the format of every source file
  help2man                           # the man page of trafo-calc, from its --help
  lintian appstream                  # make test checks the package that `make package` builds
)

# `scripts/setup.sh fuzz`: also the compiler and runtime of the fuzz targets (make fuzz).
[ "${1:-}" = fuzz ] && packages+=(clang-14 libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# apt's progress goes to a log that is shown only when something fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  cat "$log" >&2
  echo "Installing ${missing[*]} failed." >&2
  exit 1
fi
