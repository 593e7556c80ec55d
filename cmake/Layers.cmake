# The layers of src/, bottom to top: each entry is a folder and the folders it uses directly.
# A folder may use only folders listed before it, so the graph has no cycle; what it may include
# is itself and everything it uses, directly or through them. The build makes one library per
# folder linking the libraries it uses, and cmake/CheckLayers.cmake fails the build on an
# #include "..." that leaves those bounds. A folder is src/X, or src/platform/X and src/sim/X.
set(CREWCALL_LAYERS
  # small interfaces; conversions, random, quoting; what every system's edges share
  "ports:"
  "common:ports"
  "platform/common:"
  # the window's control models; the sound; the link to the simulator
  "controls:common"
  "sound:common"
  "link:sound"
  # the context and shared flight state every part uses
  "parts:controls,link"
  # the parts, and the tick above them
  "crew:parts"
  "music:parts"
  "flight:crew,music"
  # the spoken commands: the command table, the grammar, listening, carrying commands out
  "voice:crew"
  # the window's logic: start-up, close, settings, profiles, status
  "ui:flight,voice"
  # the simulator stand-in and its flight sources; the command line
  "sim:link"
  "sim/builtin:sim"
  "sim/trace:sim"
  "sim/flightgear:sim"
  "cli:platform/common"
  # the edges: port implementations and views
  "platform/virtual:common,platform/common"
  "platform/inproc:sim,platform/common"
  "platform/posix:sim,platform/common"
  "platform/win32:ui,sim,platform/common"
  "platform/qt:ui,platform/posix"
  "platform/sphinx:voice"
  # the headless application flying the core in virtual time
  "replay:ui,sim/builtin,sim/trace,sim/flightgear,platform/inproc,platform/posix,platform/virtual,platform/sphinx")

# The library of a folder: crewcall_ and the folder with "/" as "_" (crewcall_sim_builtin).
function(crewcall_layer_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} crewcall_${name} PARENT_SCOPE)
endfunction()

# The folder an #include path or a file under src/ belongs to.
function(crewcall_layer_folder path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 folder)
  if(count GREATER 2 AND (folder STREQUAL "platform" OR folder STREQUAL "sim"))
    list(GET parts 1 sub)
    set(folder "${folder}/${sub}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Reads the table: CREWCALL_LAYER_FOLDERS (bottom to top), and for each folder F
# CREWCALL_LAYER_USES_<F> (direct) and CREWCALL_LAYER_MAY_USE_<F> (everything below it may use).
# A folder that uses one not listed before it stops the configuration.
macro(crewcall_read_layers)
  set(CREWCALL_LAYER_FOLDERS "")
  foreach(entry IN LISTS CREWCALL_LAYERS)
    string(REPLACE ":" ";" entry_parts "${entry}")
    list(GET entry_parts 0 layer_folder)
    set(layer_uses "")
    list(LENGTH entry_parts entry_length)
    if(entry_length GREATER 1)
      list(GET entry_parts 1 layer_uses)
      string(REPLACE "," ";" layer_uses "${layer_uses}")
    endif()
    set(layer_may_use "")
    foreach(used IN LISTS layer_uses)
      if(NOT used IN_LIST CREWCALL_LAYER_FOLDERS)
        message(FATAL_ERROR "cmake/Layers.cmake: ${layer_folder} uses ${used}, which is not below it")
      endif()
      list(APPEND layer_may_use ${used} ${CREWCALL_LAYER_MAY_USE_${used}})
    endforeach()
    list(REMOVE_DUPLICATES layer_may_use)
    set(CREWCALL_LAYER_USES_${layer_folder} ${layer_uses})
    set(CREWCALL_LAYER_MAY_USE_${layer_folder} ${layer_may_use})
    list(APPEND CREWCALL_LAYER_FOLDERS ${layer_folder})
  endforeach()
endmacro()
