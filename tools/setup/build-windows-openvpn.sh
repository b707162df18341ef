#!/usr/bin/env bash
# Cross-builds the OpenVPN client for Windows from Debian's `openssl` and
# `openvpn` source packages with mingw-w64: OpenSSL as static libraries,
# then openvpn.exe linked statically (it needs only system DLLs), stripped.
#   bash tools/setup/build-windows-openvpn.sh [OUT.exe]
# OUT defaults to /opt/orvex-deps/mingw-openvpn/openvpn.exe, where the
# Windows end-to-end tests and tools/run.sh look for it; nothing is done
# when it is already there. Sources are fetched and built in a scratch
# folder (ORVEX_OPENVPN_WORK keeps them for another try) and never kept.
# Everything runs at low priority: the machine stays usable meanwhile.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:-${ORVEX_MINGW_OPENVPN:-/opt/orvex-deps/mingw-openvpn/openvpn.exe}}")
[ -f "$out" ] && exit 0

host=x86_64-w64-mingw32
low="nice -n 19"
jobs=$(nproc)
if [ -n "${ORVEX_OPENVPN_WORK:-}" ]; then
  work=$(realpath -m "$ORVEX_OPENVPN_WORK")
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
echo "setup: cross-building the OpenVPN client for Windows into $out (several minutes)"
started=$SECONDS

[ -d "$work/openssl-src" ] || bash "$here/debian-source.sh" openssl "$work/dl" "$work/openssl-src"
[ -d "$work/openvpn-src" ] || bash "$here/debian-source.sh" openvpn "$work/dl" "$work/openvpn-src"

# OpenSSL: only the libraries (build_libs/install_dev skip the programs, docs
# and tests), without the parts OpenVPN never reaches. DES, RC2 and MD4 stay:
# PKCS#12 files and NTLM proxy authentication use them.
prefix=$work/prefix
if [ ! -f "$prefix/lib/libcrypto.a" ]; then
  mkdir -p "$work/ssl-build"
  (cd "$work/ssl-build" &&
    $low "$work/openssl-src/Configure" mingw64 no-shared no-tests \
      no-engine no-comp no-ocsp no-cms no-ts no-ct no-cmp no-srp no-srtp no-dtls no-sctp no-ssl3 \
      no-async no-ec2m no-gost no-camellia no-aria no-seed no-idea no-mdc2 no-rc5 no-whirlpool \
      no-sm2 no-sm3 no-sm4 no-siphash no-scrypt no-rfc3779 no-nextprotoneg \
      --cross-compile-prefix=$host- --prefix="$prefix" --libdir=lib --openssldir="$prefix/ssl" >/dev/null &&
    $low make -j"$jobs" build_libs >/dev/null 2>&1 &&
    make install_dev >/dev/null)
  echo "setup: OpenSSL built after $((SECONDS - started)) s"
fi

# The one header the openvpn tree expects from the TAP driver's SDK: the
# driver's control codes and registry keys. configure compiles it alone, so
# it pulls in <windows.h> itself.
mkdir -p "$work/tap"
cat >"$work/tap/tap-windows.h" <<'EOF'
#ifndef TAP_WINDOWS_H
#define TAP_WINDOWS_H
#include <windows.h>
#include <winioctl.h>
#define TAP_WIN_CONTROL_CODE(request, method) CTL_CODE(FILE_DEVICE_UNKNOWN, request, method, FILE_ANY_ACCESS)
#define TAP_WIN_IOCTL_GET_MAC               TAP_WIN_CONTROL_CODE(1, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_GET_VERSION           TAP_WIN_CONTROL_CODE(2, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_GET_MTU               TAP_WIN_CONTROL_CODE(3, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_GET_INFO              TAP_WIN_CONTROL_CODE(4, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_CONFIG_POINT_TO_POINT TAP_WIN_CONTROL_CODE(5, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_SET_MEDIA_STATUS      TAP_WIN_CONTROL_CODE(6, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_CONFIG_DHCP_MASQ      TAP_WIN_CONTROL_CODE(7, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_GET_LOG_LINE          TAP_WIN_CONTROL_CODE(8, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_CONFIG_DHCP_SET_OPT   TAP_WIN_CONTROL_CODE(9, METHOD_BUFFERED)
#define TAP_WIN_IOCTL_CONFIG_TUN            TAP_WIN_CONTROL_CODE(10, METHOD_BUFFERED)
#define ADAPTER_KEY "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}"
#define NETWORK_CONNECTIONS_KEY "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}"
#define USERMODEDEVICEDIR "\\\\.\\Global\\"
#define SYSDEVICEDIR "\\Device\\"
#define USERDEVICEDIR "\\DosDevices\\Global\\"
#define TAP_WIN_SUFFIX ".tap"
#endif
EOF

# OpenVPN: only the client program (src/compat and src/openvpn). Without
# LDFLAGS=-static libtool would leave a wrapper executable in src/openvpn.
mkdir -p "$work/ovpn-build"
(cd "$work/ovpn-build" &&
  $low "$work/openvpn-src/configure" --host=$host \
    --disable-lzo --disable-lz4 --disable-plugins --disable-pkcs11 --disable-unit-tests \
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" OPENSSL_CFLAGS="-I$prefix/include" \
    OPENSSL_LIBS="-L$prefix/lib -lssl -lcrypto -lws2_32 -lgdi32 -lcrypt32" \
    TAP_CFLAGS="-I$work/tap" LDFLAGS=-static >/dev/null &&
  $low make -j"$jobs" -C src/compat >/dev/null &&
  $low make -j"$jobs" -C src/openvpn >/dev/null)

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
$sudo_cmd mkdir -p "$(dirname "$out")"
$sudo_cmd $host-strip -o "$out.tmp" "$work/ovpn-build/src/openvpn/openvpn.exe"
$sudo_cmd mv "$out.tmp" "$out"
echo "setup: OpenVPN for Windows built in $((SECONDS - started)) s"
