#!/usr/bin/env bash
# Makes the Debian package on Debian 12: installs what the build needs (as
# run.sh does, plus dpkg-dev and file for CPack's dependency list), fetches
# the Japanese voice, builds the program alone (no tests) in build-deb/ and
# runs CPack there. The package: build-deb/quorel_<version>_<arch>.deb.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# Built with the usual hardening of a Debian package.
export QUOREL_BUILD_DIR=build-deb QUOREL_EXTRA_PACKAGES="dpkg-dev file"
export QUOREL_CMAKE_ARGS="-DQUOREL_TESTS=OFF -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now"
source scripts/prepare.sh
# The package carries the voice: without it, it would speak English only.
if [ ! -f build-deb/bin/Voice/nitech_jp_atr503_m001.htsvoice ]; then
  echo "package.sh: the Japanese voice could not be fetched; no package made" >&2
  exit 1
fi
rm -f build-deb/quorel_*.deb
(cd build-deb && cpack -G DEB)
ls -l build-deb/quorel_*.deb
