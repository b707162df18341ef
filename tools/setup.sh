#!/usr/bin/env bash
# Installs what both builds need on a Debian 12 machine: only the packages
# that are missing, then PCRE2 cross-built for the Windows build (Debian
# ships no mingw PCRE2). Safe to run again; silent when everything is there.
# Waits while another process (a fresh machine's own updates) holds apt's
# lock, and picks up where an interrupted run stopped
# (tools/setup/apt-run.sh).
set -euo pipefail
source "$(dirname "$0")/setup/apt-run.sh"

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpcre2-dev
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine64 wine xvfb xauth
  dpkg-dev gzip
  clang libclang-rt-14-dev  # tools/fuzz.sh: libFuzzer and the sanitizers' runtimes
  openvpn openssl iproute2
  php-cli  # server/submitlog.php and its tests, the log upload end to end
  php-sqlite3  # the support desk's index of stored logs (server/desk/)
  # The receiver's tests and load run under Apache with mod_php (the binary
  # and modules only: no Apache service of the system) and nginx with php-fpm.
  apache2-bin libapache2-mod-php nginx php-fpm
  # The desk's console: its password file (htpasswd) and its browser tests.
  apache2-utils chromium chromium-driver python3-selenium
  imagemagick xdotool
  shellcheck clang-format  # tools/check-style.sh
  wixl msitools zip unzip  # the Windows Installer package and the portable ZIP (installer/)
  osslsigncode  # signs a site's programs and package (installer/build-msi.sh)
  librsvg2-bin  # resources/art/render.py only; the build uses the rendered pictures
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  package_manager apt-get update -qq
  package_manager apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# PCRE2 for mingw, built from Debian's own source package.
PCRE2_PREFIX=${ORVEX_MINGW_PCRE2:-/opt/orvex-deps/mingw-pcre2}
# Both files the build takes: a run stopped during the install may have
# put the library there without the header.
if [ ! -f "$PCRE2_PREFIX/lib/libpcre2-8.a" ] || [ ! -f "$PCRE2_PREFIX/include/pcre2.h" ]; then
  echo "setup: cross-building PCRE2 for the Windows build into $PCRE2_PREFIX"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  bash "$(dirname "$0")/setup/debian-source.sh" pcre2 "$work" "$work/src"
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
    -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PCRE2_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF >/dev/null
  cmake --build "$work/build" >/dev/null
  $sudo_cmd cmake --install "$work/build" >/dev/null
fi

# The OpenVPN client for Windows, cross-built from Debian's sources once:
# the Windows build's end-to-end tests and the demo of tools/run.sh run it.
bash "$(dirname "$0")/setup/build-windows-openvpn.sh"
