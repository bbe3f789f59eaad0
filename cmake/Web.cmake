# The game for the web browser, built with emscripten (`scripts/web`, preset `web`). The
# libraries it links were built for the browser by scripts/web from Debian's sources and
# installed under TRICKLET_WEB_PREFIX; the header-only ones are the desktop's own.
#
# Everything is one program: the engine, the game, the host with its script runner, the
# SDL front end and the browser's own pieces in backends/web (main loop, fetch, the
# persisted store, the address opener). The desktop-only parts stay out: libcurl's
# transfers and address parser give way to the browser's fetch and URL parser.
set(TRICKLET_WEB_PREFIX "" CACHE PATH "The libraries scripts/web built for the browser")
if(NOT EXISTS "${TRICKLET_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser's libraries are missing from TRICKLET_WEB_PREFIX "
                      "(\"${TRICKLET_WEB_PREFIX}\"): scripts/web builds them and this build")
endif()
set(prefix "${TRICKLET_WEB_PREFIX}")

# Only these desktop headers are seen, through a folder of their own: pointing at
# /usr/include would bring the host's C library headers in.
set(hostHeaders "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${hostHeaders}")
foreach(dir nlohmann fmt toml++ CLI)
  if(NOT EXISTS "${hostHeaders}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${hostHeaders}/${dir}" SYMBOLIC)
  endif()
endforeach()

# Icons: the same extractor as the desktop's, built for node and run at build time (node 20
# runs emscripten's output only without its experimental fetch).
set(TRICKLET_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
add_executable(iconpack "${PROJECT_SOURCE_DIR}/tools/iconpack/main.cpp")
target_include_directories(iconpack SYSTEM PRIVATE "${hostHeaders}")
target_compile_options(iconpack PRIVATE -fexceptions)
target_link_options(iconpack PRIVATE -fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node)
file(GLOB_RECURSE contentJson CONFIGURE_DEPENDS "${TRICKLET_CONTENT_DIR}/*.json")
set(iconSet "${PROJECT_SOURCE_DIR}/node_modules/@iconify-json/fluent-emoji-flat/icons.json")
add_custom_command(
  OUTPUT "${TRICKLET_ICON_DIR}/icons.stamp"
  COMMAND node --no-experimental-fetch "$<TARGET_FILE:iconpack>" --set "${iconSet}" --content "${TRICKLET_CONTENT_DIR}"
          --list "${TRICKLET_CONTENT_DIR}/art/icons.txt" --out "${TRICKLET_ICON_DIR}"
  DEPENDS iconpack ${contentJson} "${iconSet}" "${TRICKLET_CONTENT_DIR}/art/icons.txt"
  COMMENT "Extracting the icons the content names"
  VERBATIM)
add_custom_target(icons DEPENDS "${TRICKLET_ICON_DIR}/icons.stamp")

set(srcs)
foreach(dir engine game backends/headless backends/desktop backends/sdl backends/web app/host
        app/web)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND srcs ${found})
endforeach()
list(FILTER srcs EXCLUDE REGEX "/engine/net/(WebRequestSystem|UrlSplit|CurlLibrary|HostLookup)\\.cpp$")
list(FILTER srcs EXCLUDE REGEX "/backends/desktop/Xdg[^/]*\\.cpp$")

add_executable(tricklet ${srcs})
set_target_properties(tricklet PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_include_directories(tricklet PRIVATE "${PROJECT_SOURCE_DIR}")
# The libraries' headers before emscripten's own old SDL headers, which would otherwise be
# found first without a word.
target_include_directories(tricklet SYSTEM BEFORE PRIVATE "${prefix}/include/SDL2"
                           "${prefix}/include" "${hostHeaders}")
target_compile_definitions(tricklet PRIVATE FMT_HEADER_ONLY=1 TOML_HEADER_ONLY=1
  TRICKLET_VERSION="${PROJECT_VERSION}" TRICKLET_CONTENT_DIR="/content")
# Threads: the sprite rasteriser's workers, as on the desktop. The page starts its threads'
# workers ahead (PTHREAD_POOL_SIZE): one started beyond them waits for the main thread to
# give the browser back control, which a main thread waiting for that very thread never
# does. The rasteriser's four workers and its chores thread, the text worker, the sound
# warmer and the rest fit in twelve.
set(threads -pthread)
# The coroutine header that this toolchain has is the experimental one, bridged on purpose
# (engine/routine/Coroutine.h).
target_compile_options(tricklet PRIVATE ${threads} -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_libraries(tricklet PRIVATE
  "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libharfbuzz.a" "${prefix}/lib/libfreetype.a"
  "${prefix}/lib/libSDL2_image.a" "${prefix}/lib/libSDL2_mixer.a" "${prefix}/lib/libSDL2.a"
  "${prefix}/lib/libpng16.a" "${prefix}/lib/libz.a" "${prefix}/lib/libsqlite3.a"
  "${prefix}/lib/liblz4.a")

# What the page carries: the content, the extracted icons, the scripts a page parameter can
# play (the walkthroughs and the browser test's own) and the fonts the desktop takes from Debian's Noto packages.
set(fontFiles
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
# (CMake folds repeated options into one, so each pack is a SHELL: option of its own.)
set(packs
  "SHELL:--preload-file '${TRICKLET_CONTENT_DIR}@/content'"
  "SHELL:--preload-file '${TRICKLET_ICON_DIR}@/icons'"
  "SHELL:--preload-file '${PROJECT_SOURCE_DIR}/tests/walkthroughs@/scripts'"
  "SHELL:--preload-file '${PROJECT_SOURCE_DIR}/backends/web/test/scripts@/scripts/browser'")
foreach(font ${fontFiles})
  get_filename_component(name "${font}" NAME)
  list(APPEND packs "SHELL:--preload-file '${font}@/fonts/${name}'")
endforeach()
set(shell "${PROJECT_SOURCE_DIR}/backends/web/shell.html")
set(preJs "${PROJECT_SOURCE_DIR}/backends/web/storage.js")
target_link_options(tricklet PRIVATE
  ${threads} -fexceptions -sPTHREAD_POOL_SIZE=12 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=512MB -sMAXIMUM_MEMORY=2GB -sFETCH=1 -lidbfs.js -sUSE_SDL=0
  # The fetches go to the network only: emscripten's own IndexedDB cache of answers is not
  # used, so the page does not open that database before it starts.
  -sFETCH_SUPPORT_INDEXEDDB=0
  -sMIN_WEBGL_VERSION=1 -sMINIFY_HTML=0 -sENVIRONMENT=web,worker
  "-sEXPORTED_RUNTIME_METHODS=ccall"
  # SDL's sound calls helpers of emscripten's that only emscripten's own SDL port asks for.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/backends/web/sdl-helpers.json"
  --shell-file "${shell}" --pre-js "${preJs}" ${packs})
set_property(TARGET tricklet APPEND PROPERTY LINK_DEPENDS "${shell}" "${preJs}" ${fontFiles})
add_dependencies(tricklet icons)
# A change below the packed folders must pack again.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${TRICKLET_CONTENT_DIR}/*"
     "${PROJECT_SOURCE_DIR}/tests/walkthroughs/*" "${PROJECT_SOURCE_DIR}/backends/web/test/scripts/*")
set_property(TARGET tricklet APPEND PROPERTY LINK_DEPENDS ${packed}
             "${TRICKLET_ICON_DIR}/icons.stamp")
