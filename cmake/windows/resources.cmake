# Gives a Windows program its manifest (visual styles, DPI awareness, no elevation), the
# application icon and version information, from the project's version.
set(_windows_resources_dir ${CMAKE_CURRENT_LIST_DIR})

function(crewcall_windows_resources target description)
  set(RESOURCE_NAME ${target})
  set(RESOURCE_DESCRIPTION ${description})
  set(RESOURCE_ICON ${CMAKE_SOURCE_DIR}/data/icons/crewcall.ico)
  set(CREWCALL_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
  set(CREWCALL_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
  set(RESOURCE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${_windows_resources_dir}/crewcall.manifest ${RESOURCE_MANIFEST} @ONLY)
  configure_file(${_windows_resources_dir}/resources.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
