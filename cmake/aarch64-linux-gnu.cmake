# Cross-compiling for Linux on 64-bit ARM with Debian's cross toolchain and multiarch :arm64
# libraries (scripts/setup-arm64.sh installs both). Used by the "arm64" preset.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch: the arm64 libraries, their CMake packages and .pc files live under
# /usr/lib/aarch64-linux-gnu beside the amd64 ones; the headers are shared in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

find_program(SKY_CROSS_PKG_CONFIG aarch64-linux-gnu-pkg-config)
if(SKY_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${SKY_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for arm64")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
endif()

# The build runs its own generators (sounds, models); qemu-user runs the arm64 ones here.
find_program(SKY_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(SKY_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SKY_QEMU_AARCH64})
endif()
