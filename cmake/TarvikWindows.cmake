# Windows builds (MinGW-w64): which C++ runtime each program links, and the
# resources (icon, file properties) every .exe carries.

if(WIN32)
  enable_language(RC)
endif()

if(MINGW)
  # Programs without Qt stand alone: no MinGW runtime DLLs to ship or find.
  # The Qt program and its tests take the runtime DLLs Qt itself is built on
  # (tarvik_shared_runtime), so one C++ runtime serves the whole process.
  set(TARVIK_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
  add_link_options(${TARVIK_STATIC_RUNTIME})
endif()

# Called in a folder whose programs use Qt: drops the static runtime there.
function(tarvik_shared_runtime)
  if(NOT MINGW)
    return()
  endif()
  get_directory_property(options LINK_OPTIONS)
  list(REMOVE_ITEM options ${TARVIK_STATIC_RUNTIME})
  set_directory_properties(PROPERTIES LINK_OPTIONS "${options}")
endfunction()

# The icon and the version information (Explorer's file properties) of a
# Windows program; nothing elsewhere.
function(tarvik_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(TARVIK_RC_FILE_NAME "${target}.exe")
  set(TARVIK_RC_DESCRIPTION "${description}")
  set(TARVIK_ICON_FILE "${PROJECT_SOURCE_DIR}/packaging/tarvik.ico")
  set(rc "${CMAKE_BINARY_DIR}/generated/${target}.rc")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tarvik.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# Windows folders (Z:\...) of the Qt DLLs and of the MinGW runtime DLLs, for
# WINEPATH when programs built here run under Wine.
if(MINGW AND CMAKE_CROSSCOMPILING)
  set(folders)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${found}")
      get_filename_component(folder "${found}" DIRECTORY)
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  set(TARVIK_MINGW_RUNTIME_FOLDERS ${folders})
endif()

function(tarvik_wine_dll_path out)
  set(folders ${TARVIK_MINGW_RUNTIME_FOLDERS})
  if(QT6_INSTALL_PREFIX)
    list(PREPEND folders "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  endif()
  list(REMOVE_DUPLICATES folders)
  list(TRANSFORM folders PREPEND "Z:")
  list(TRANSFORM folders REPLACE "/" "\\\\")
  string(REPLACE ";" "\\;" path "${folders}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
