# The in-memory fallback of the WebView2 loader search (src/platform/win32/webview2) can carry a
# loader image chosen at build time. Empty: the build embeds none and the fallback says so.
set(KORVEL_WEBVIEW2_LOADER "" CACHE FILEPATH
    "WebView2Loader.dll embedded as the in-memory fallback of the loader search (empty: none)")

# Embeds `image` into `target` by compiling the embedding unit with it.
function(korvel_embed_webview2_loader target image)
    set(unit ${CMAKE_SOURCE_DIR}/src/platform/win32/webview2/embedded_loader.cpp)
    target_sources(${target} PRIVATE ${unit})
    set_property(SOURCE ${unit} TARGET_DIRECTORY ${target} APPEND PROPERTY
        COMPILE_DEFINITIONS "KORVEL_WEBVIEW2_LOADER_IMAGE=\"${image}\"")
    set_property(SOURCE ${unit} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${image})
endfunction()

if(WIN32 AND KORVEL_WEBVIEW2_LOADER)
    korvel_embed_webview2_loader(korvel_platform ${KORVEL_WEBVIEW2_LOADER})
endif()
