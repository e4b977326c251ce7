# The Windows product: the Win32 layer, the embedded payload, kelmo-setup.exe, and
# the tests that run under Wine.

# C and C++ runtimes linked in, so the program imports only DLLs that ship with
# Windows; no link timestamp, so the same inputs give the same bytes.
set(KELMO_WIN_LINK_OPTIONS -static -static-libgcc -static-libstdc++ -municode -Wl,--no-insert-timestamp)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# Unused functions and data of the static runtimes stay out of the executable.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# The stand-in installer is the payload unless a real one is given.
add_subdirectory(tests/standin)

set(KELMO_PAYLOAD "" CACHE FILEPATH
    "Installer embedded as the payload (empty: payload/kelmo-installer.exe if present, else the stand-in)")
set(_dropped_payload "${CMAKE_SOURCE_DIR}/payload/kelmo-installer.exe")
# Dropping an installer into payload/ changes the folder, which reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/payload")

if(KELMO_PAYLOAD)
  set(_payload_source "${KELMO_PAYLOAD}")
  set(_payload_depends "${KELMO_PAYLOAD}")
elseif(EXISTS "${_dropped_payload}")
  set(_payload_source "${_dropped_payload}")
  set(_payload_depends "${_dropped_payload}")
else()
  set(_payload_source "$<TARGET_FILE:kelmo-standin-installer>")
  set(_payload_depends kelmo-standin-installer)
endif()
message(STATUS "Payload: ${_payload_depends}")

# The assembler embeds the bytes from a fixed name, so the object depends on one file.
set(KELMO_PAYLOAD_COPY "${CMAKE_BINARY_DIR}/payload.bin")
add_custom_command(
  OUTPUT "${KELMO_PAYLOAD_COPY}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_payload_source}" "${KELMO_PAYLOAD_COPY}"
  DEPENDS ${_payload_depends}
  COMMENT "Taking the payload"
  VERBATIM)
add_custom_target(kelmo_payload_file DEPENDS "${KELMO_PAYLOAD_COPY}")

enable_language(ASM)
enable_language(RC)

add_library(kelmo_win32 STATIC
  src/platform/win32/environment.cpp
  src/platform/win32/error_text.cpp
  src/platform/win32/files.cpp
  src/platform/win32/processes.cpp
  src/platform/win32/registry.cpp
  src/platform/win32/shell_link.cpp
  src/platform/win32/standard_error.cpp
)
target_link_libraries(kelmo_win32 PUBLIC kelmo_engine ole32 oleaut32 shell32 uuid advapi32)

set_source_files_properties(src/payload/payload.S PROPERTIES
  OBJECT_DEPENDS "${KELMO_PAYLOAD_COPY}"
  COMPILE_DEFINITIONS "KELMO_PAYLOAD_FILE=\"${KELMO_PAYLOAD_COPY}\"")

add_executable(kelmo-setup WIN32
  src/main.cpp
  src/silent_mode.cpp
  src/payload/payload.cpp
  src/payload/payload.S
  src/resources/kelmo-setup.rc
)
add_dependencies(kelmo-setup kelmo_payload_file)
set_source_files_properties(src/resources/kelmo-setup.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/icons/icon.ico;${CMAKE_SOURCE_DIR}/src/resources/kelmo-setup.manifest")
target_include_directories(kelmo-setup PRIVATE "${CMAKE_SOURCE_DIR}/icons" "${CMAKE_SOURCE_DIR}/src/resources")
target_link_libraries(kelmo-setup PRIVATE kelmo_win32)
# Page-aligned sections in the file let the loader map the embedded payload
# instead of reading all of it at start (Wine copies unaligned sections).
target_link_options(kelmo-setup PRIVATE ${KELMO_WIN_LINK_OPTIONS} -s -Wl,--file-alignment,4096)
set_target_properties(kelmo-setup PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")

# GoogleTest from Debian's source package, built for Windows.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

add_subdirectory(tests/win)
if(EXISTS "${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt")
  add_subdirectory(tests/e2e)
endif()
