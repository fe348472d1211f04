# What a project using bevel sees: the namespaced targets, <bevel/bevel.hpp> and
# <bevel/version.hpp>, and (with BEVEL_INSTALL) the install rules behind
# find_package(bevel CONFIG) and pkg-config.
#
# Installed layout, under the prefix:
#   include/bevel/bevel.hpp, demo_font.hpp, version.hpp    <bevel/...>
#   include/bevel/{platform,font,gui,assets}/*.hpp          "gui/button.hpp" as in the sources
#   lib/libbevel.a, libbevel_png.a, libbevel_formats.a, libbevel_demo_font.a
#   lib/cmake/bevel/                                        bevel::bevel, bevel::demo_font,
#                                                           bevel::png, bevel::formats,
#                                                           bevel::bmfont
#   lib/pkgconfig/bevel.pc, bevel-demo-font.pc
#   bin/bevel-bmfont                                        the font tool

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

option(BEVEL_INSTALL "Generate bevel's install rules" ${PROJECT_IS_TOP_LEVEL})

# The demonstration font is a library of its own, so that a program with its own font does
# not carry it.
add_library(bevel::demo_font ALIAS bevel_demo_font)

configure_file(${PROJECT_SOURCE_DIR}/cmake/version.hpp.in
               ${PROJECT_BINARY_DIR}/include/bevel/version.hpp @ONLY)

# The headers include one another from the source root ("platform/screen.hpp"); installed,
# that root is include/bevel. include/ itself serves <bevel/bevel.hpp>.
target_include_directories(bevel PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/bevel>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_include_directories(bevel_formats PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/bevel>)
# The headers need C++20, so every program that includes them is compiled as C++20.
target_compile_features(bevel PUBLIC cxx_std_20)
# <bevel/demo_font.hpp> comes with bevel's include directories.
target_link_libraries(bevel_demo_font PUBLIC bevel)

set_target_properties(bevel_png PROPERTIES EXPORT_NAME png)
set_target_properties(bevel_formats PROPERTIES EXPORT_NAME formats)
set_target_properties(bevel_demo_font PROPERTIES EXPORT_NAME demo_font)
if(TARGET bevel-bmfont)  # not in the build for web pages
  set_target_properties(bevel-bmfont PROPERTIES EXPORT_NAME bmfont)
endif()

if(NOT BEVEL_INSTALL)
  return()
endif()

set(BEVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/bevel)
set(BEVEL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/bevel)

install(TARGETS bevel bevel_png bevel_formats bevel_demo_font bevel-bmfont EXPORT bevelTargets)
# The demonstration and the gallery, when they are built, beside the font tool.
if(TARGET bevel-gallery)
  install(TARGETS bevel-demo bevel-gallery)
endif()
install(EXPORT bevelTargets NAMESPACE bevel:: DESTINATION ${BEVEL_CMAKE_DIR})

# The SDL backend and its scaling arithmetic stay inside the library; the backend seam
# (platform/backend.hpp) is public, for programs that bring their own.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/font ${PROJECT_SOURCE_DIR}/gui
        DESTINATION ${BEVEL_INCLUDE_DIR}
        FILES_MATCHING PATTERN "*.hpp"
        PATTERN "screen_internal.hpp" EXCLUDE
        PATTERN "scaling.hpp" EXCLUDE
        PATTERN "sdl_backend.hpp" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/demo_font.hpp DESTINATION ${BEVEL_INCLUDE_DIR}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/include/bevel/bevel.hpp
              ${PROJECT_SOURCE_DIR}/include/bevel/demo_font.hpp
              ${PROJECT_BINARY_DIR}/include/bevel/version.hpp
        DESTINATION ${BEVEL_INCLUDE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/bevelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/bevelConfig.cmake
                              INSTALL_DESTINATION ${BEVEL_CMAKE_DIR})
# Before 1.0 a new minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/bevelConfigVersion.cmake
                                  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/bevelConfig.cmake ${PROJECT_BINARY_DIR}/bevelConfigVersion.cmake
        DESTINATION ${BEVEL_CMAKE_DIR})

# The .pc files find the prefix from where they lie, so `cmake --install --prefix` can put the
# package anywhere.
file(RELATIVE_PATH BEVEL_PC_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" BEVEL_PC_PREFIX ${BEVEL_PC_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/bevel.pc.in ${PROJECT_BINARY_DIR}/bevel.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/bevel-demo-font.pc.in
               ${PROJECT_BINARY_DIR}/bevel-demo-font.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/bevel.pc ${PROJECT_BINARY_DIR}/bevel-demo-font.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
