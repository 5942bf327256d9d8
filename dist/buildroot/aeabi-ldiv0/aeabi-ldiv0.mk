################################################################################
#
# aeabi-ldiv0
#
################################################################################

AEABI_LDIV0_VERSION = 1.4.0
# Where you keep the release tarball that scripts/dist.sh makes.
AEABI_LDIV0_SITE = https://example.org/aeabi_ldiv0
AEABI_LDIV0_SOURCE = aeabi_ldiv0-$(AEABI_LDIV0_VERSION).tar.gz
AEABI_LDIV0_LICENSE = 0BSD
AEABI_LDIV0_LICENSE_FILES = LICENSE
AEABI_LDIV0_INSTALL_STAGING = YES
# The .pc file names /usr itself, as Buildroot's do: pkgconf puts
# PKG_CONFIG_SYSROOT_DIR in front of it once, where a prefix found from the
# file's own place, reached through host/bin/../, would get it twice.
# The checker is the host package's (host-aeabi-ldiv0), not staging's.
AEABI_LDIV0_CONF_OPTS = \
	-DAEABI_LDIV0_TESTS=OFF \
	-DAEABI_LDIV0_EXAMPLES=OFF \
	-DAEABI_LDIV0_BENCHMARK=OFF \
	-DAEABI_LDIV0_PKGCONFIG_RELOCATABLE=OFF \
	-DAEABI_LDIV0_CHECKER=OFF

# For the build machine: aeabi-ldiv0-check (into $(HOST_DIR)/bin), its
# manual page and the licence; it compiles nothing.
HOST_AEABI_LDIV0_CONF_OPTS = -DAEABI_LDIV0_LIBRARY=OFF

# Programs link the object from staging.  On the target, only the shared
# object, to preload; a static-only toolchain (BUILD_SHARED_LIBS=OFF, which
# the cmake infrastructure passes) builds none, and there is nothing to
# install there.
ifeq ($(BR2_STATIC_LIBS),y)
AEABI_LDIV0_INSTALL_TARGET = NO
else
define AEABI_LDIV0_INSTALL_TARGET_CMDS
	DESTDIR=$(TARGET_DIR) $(BR2_CMAKE) --install $(@D) --component Runtime
endef
endif

$(eval $(cmake-package))
$(eval $(host-cmake-package))
