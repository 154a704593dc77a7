# CPack: a Debian package and a .tar.gz of the install, into build/packages/
# (`./run.sh --package`, or `cpack` in a configured build folder).
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME vornex)
set(CPACK_PACKAGE_VENDOR "${VORNEX_DEVELOPER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${VORNEX_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_FILE_NAME "vornex-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0) # compress with every core

# The tarball is the install tree as it is, in one top folder, to be unpacked
# anywhere: the game finds its content relative to its executable.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vornex_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORNEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The shared libraries the executables link come from dpkg-shlibdeps; the fonts
# are opened by name at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION "A puzzle game for touch screens and desktops. You are the new engineer at
the research facility of Vornex: small walking machines, the blueprints, each
powered by a spark, leave a generator and must be brought into the level's
exits. You never steer them: you convert, deploy or command them, and they
follow their own rules.")

include(CPack)
