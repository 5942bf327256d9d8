#!/usr/bin/env bash
# SPDX-License-Identifier: 0BSD
# kernels.sh DIR: fetches the Debian kernels that the test suite boots under
# qemu-system (tests kernel.*) into DIR, a cache kept between runs:
#   linux-image-armmp (armhf), a 32-bit ARMv7 kernel,
#   linux-image-arm64 (arm64), a 64-bit kernel that runs 32-bit programs, and
#   linux-image-rpi (armel), an ARMv6 kernel for the Raspberry Pi 1, with its
#   device tree for qemu's raspi1ap (rpi.dtb): the power block's second
#   register range, which qemu does not model, taken out, without which the
#   kernel stops there.
# A kernel is fetched again only when Debian's meta-package points at a newer
# one.  Without root (to fetch apt's lists for armhf and arm64; dpkg's own
# architectures are left as they are), it says so and the kernel tests are
# skipped.  The build's target `kernels`
# runs it with the folder the tests read (AEABI_LDIV0_KERNEL_DIR).
set -uo pipefail
# shellcheck source=scripts/deps.sh
. "$(dirname "$0")/deps.sh"

cache_folder "$@"

# What `apt-cache depends` says the meta-package stands for, e.g.
# linux-image-6.1.0-59-armmp:armhf.
image_package() {
    apt_for "$2" apt-cache depends "$1" 2>/dev/null |
        awk '$1 == "Depends:" && $2 ~ /^linux-image-/ { print $2; exit }'
}

fetch() {
    local flavour=$1 architecture=$2
    local meta=linux-image-$flavour:$architecture
    local package
    package=$(image_package "$meta" "$architecture")
    if [ -z "$package" ] && refresh_lists "$architecture"; then
        package=$(image_package "$meta" "$architecture")
    fi
    if [ -z "$package" ]; then
        if [ -f "$cache/vmlinuz-$flavour" ]; then
            echo "kernel $flavour: $(cat "$cache/$flavour.package") (cached; apt knows no $meta)"
        else
            echo "kernel $flavour: not fetched: apt knows no $meta (run this as root once)"
        fi
        return 0
    fi
    if [ -f "$cache/vmlinuz-$flavour" ] && [ "$(cat "$cache/$flavour.package" 2>/dev/null)" = "$package" ]; then
        echo "kernel $flavour: $package (cached)"
        return 0
    fi
    local work
    work=$(mktemp -d)
    if unpack_foreign "$work" "$architecture" "${package%:*}" &&
       cp "$work"/boot/vmlinuz-* "$cache/vmlinuz-$flavour" &&
       device_tree "$flavour" "$work"; then
        echo "$package" >"$cache/$flavour.package"
        echo "kernel $flavour: $package (fetched)"
    else
        rm -f "$cache/vmlinuz-$flavour"
        echo "kernel $flavour: could not fetch $package" >&2
    fi
    rm -rf "$work"
}

# The device tree a kernel boots with, where it needs one of its own: rpi's
# for raspi1ap, edited (fdtput, Debian: device-tree-compiler).
device_tree() {
    local flavour=$1 tree=$2
    [ "$flavour" = rpi ] || return 0
    local dtb
    dtb=$(find "$tree" -name bcm2835-rpi-a-plus.dtb | head -n 1)
    [ -n "$dtb" ] && command -v fdtput >/dev/null || return 1
    cp "$dtb" "$cache/rpi.dtb" &&
        fdtput -t x "$cache/rpi.dtb" /soc/watchdog@7e100000 reg 7e100000 114 &&
        fdtput -t s "$cache/rpi.dtb" /soc/watchdog@7e100000 reg-names pm
}

fetch armmp armhf
fetch arm64 arm64
fetch rpi armel
