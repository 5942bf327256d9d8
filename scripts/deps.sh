# shellcheck shell=bash
# SPDX-License-Identifier: 0BSD
# Sourced by the other scripts: installs the Debian packages named in its
# arguments that are not installed yet (as root), or says which are missing.
need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing Debian packages: ${missing[*]}" >&2
        echo "install them (sudo apt-get install ${missing[*]}) and run again" >&2
        exit 1
    fi
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get update -q >/dev/null || ! apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
        echo "could not install ${missing[*]}: apt-get failed (is Debian's archive reachable?" \
             "is dpkg interrupted? dpkg --audit says)" >&2
        exit 1
    fi
    for package in "${missing[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            echo "could not install $package: apt-get said it did, dpkg says it is not installed" >&2
            exit 1
        fi
    done
}

# What building for ARM and running under qemu-user takes (the demo; Ninja,
# which the presets build with)...
armel_packages=(cmake make ninja-build g++-arm-linux-gnueabi qemu-user)
# ... what the tests take besides: the build machine's compiler, pkg-config
# for a consumer, GoogleTest's source, the second compiler, memcheck, booting
# the kernels, the meson consumer, groff for the man page, the armhf
# compiler, lintian, lld and mold for the links, debhelper for the source package,
# fdtput for the rpi kernel's device tree, autoconf and automake for the
# autotools consumer and libtool for the libtool one, gdb-multiarch to step
# through the routine,
# mmdebstrap for the Debian root the source package is built in, and
# ShellCheck for the scripts ...
# shellcheck disable=SC2034  # (read by the scripts that source this)
test_packages=("${armel_packages[@]}" g++ pkg-config googletest clang valgrind qemu-system-arm cpio
               meson groff-base g++-arm-linux-gnueabihf lintian lld mold debhelper dpkg-dev
               device-tree-compiler autoconf automake libtool gdb-multiarch mmdebstrap shellcheck)
# ... and what the benchmark takes.
# shellcheck disable=SC2034
bench_packages=("${armel_packages[@]}" g++ libbenchmark-dev)

# Runs apt-get or apt-cache as if ARCH were one of the machine's
# architectures, without adding it to dpkg's: apt_for ARCH apt-get|apt-cache ARG...
apt_for() {
    local architecture=$1 tool=$2
    shift 2
    "$tool" -o APT::Architectures::="$(dpkg --print-architecture)" \
            -o APT::Architectures::="$architecture" "$@"
}

# Fetches apt's lists for ARCH (as root), once a run: refresh_lists ARCH.
refreshed_lists=""
refresh_lists() {
    [ "$(id -u)" -eq 0 ] || return 1
    case " $refreshed_lists " in *" $1 "*) return 0 ;; esac
    apt_for "$1" apt-get update -q >/dev/null 2>&1 || return 1
    refreshed_lists="$refreshed_lists $1"
}

# Unpacks Debian packages of a foreign architecture into a folder of ours,
# without installing them and without adding the architecture to dpkg's:
# unpack_foreign DIR ARCH PACKAGE...  Returns non-zero when a package cannot
# be had.
unpack_foreign() {
    local dir=$1 architecture=$2
    shift 2
    if ! apt_for "$architecture" apt-cache show "$1:$architecture" >/dev/null 2>&1; then
        refresh_lists "$architecture" || return 1
    fi
    local work package
    work=$(mktemp -d)
    chmod 755 "$work"  # apt's download user has to write there
    for package in "$@"; do
        if ! (cd "$work" && apt_for "$architecture" apt-get download -q "$package:$architecture" >/dev/null 2>&1); then
            rm -rf "$work"
            return 1
        fi
    done
    mkdir -p "$dir"
    for package in "$work"/*.deb; do
        dpkg-deb -x "$package" "$dir"
    done
    rm -rf "$work"
}

# This Debian release, for the scripts that make a root of it with
# mmdebstrap: debian_release sets `suite` (its codename), `mirror` (the
# machine's first Debian archive) and `source`, the apt line of the
# release's own suite there.  Not
# the security and updates suites: they may hold a newer C library for the
# build machine's architecture than for an ARM one, which cannot be
# installed together.
debian_release() {
    # shellcheck source=/dev/null
    . /etc/os-release
    suite=${VERSION_CODENAME:?this is not a Debian release with a codename}
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb  *\(\[[^]]*\] *\)\{0,1\}\([^ ]*\) .*/\2/p' \
                 /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
             grep -v security | head -n 1 || true)
    mirror=${mirror:-http://deb.debian.org/debian}
    # shellcheck disable=SC2034  # (read by the scripts that call this)
    source="deb $mirror $suite main"
}

# The one argument of a script that fills a cache folder: cache_folder "$@"
# sets `cache` to it, made if missing, or stops with the script's usage.
cache_folder() {
    if [ $# -ne 1 ]; then
        echo "usage: $(basename "$0") DIR" >&2
        exit 2
    fi
    cache=$1
    mkdir -p "$cache"
}
