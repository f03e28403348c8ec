# Pages are assembled at build time: tools/sayfa_birlestir writes into each file of pages/ the
# pieces of pages/parcalar/ it names and the build settings' values of its {{KEY}}s. What the
# executable embeds (cmake/varliklar.cmake) and the page tests load are these assembled pages.
# The assembler runs on the building machine, whatever the build makes: it is a project of its
# own, made with that machine's compiler and none of this build's flags (cross compiler,
# sanitizers, fuzzing). The function itself is also a library of this build, for the unit tests.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/sayfa_birlestir ${CMAKE_BINARY_DIR}/tools/sayfa_birlestir)
include(ExternalProject)
set(sayfa_birlestir_klasoru ${CMAKE_BINARY_DIR}/sayfa_birlestir)
set(sayfa_birlestir ${sayfa_birlestir_klasoru}/korvel_sayfa_birlestir)
ExternalProject_Add(korvel_sayfa_birlestir
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/sayfa_birlestir
    BINARY_DIR ${sayfa_birlestir_klasoru}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=/usr/bin/c++
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${sayfa_birlestir})

file(GLOB sayfa_adlari CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/pages/*)
file(GLOB_RECURSE sayfa_kaynaklari CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pages/*)
list(SORT sayfa_adlari)
set(KORVEL_SAYFA_ADLARI "")   # "pages/x.html", as the executable names them
set(KORVEL_SAYFALAR "")       # the assembled files, in the same order
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sayfalar/pages)
foreach(ad IN LISTS sayfa_adlari)
    set(cikti ${CMAKE_BINARY_DIR}/sayfalar/${ad})
    add_custom_command(OUTPUT ${cikti}
        COMMAND ${sayfa_birlestir} ${CMAKE_SOURCE_DIR}/${ad} ${cikti} ALAN_ADI=${KORVEL_ALAN_ADI}
        DEPENDS ${sayfa_kaynaklari} ${sayfa_birlestir} korvel_sayfa_birlestir
        COMMENT "Assembling ${ad}"
        VERBATIM)
    list(APPEND KORVEL_SAYFA_ADLARI ${ad})
    list(APPEND KORVEL_SAYFALAR ${cikti})
endforeach()
add_custom_target(korvel_sayfalar DEPENDS ${KORVEL_SAYFALAR})
