# VireoPlan and its host work in ANSI code page 936.
include_guard(GLOBAL)

# For the current directory: narrow Win32 API, narrow literals in GBK.
macro(vireo_plan_directory)
  get_directory_property(_plan_defs COMPILE_DEFINITIONS)
  list(REMOVE_ITEM _plan_defs UNICODE _UNICODE)
  set_directory_properties(PROPERTIES COMPILE_DEFINITIONS "${_plan_defs}")
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-fexec-charset=GBK>)
  set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
endmacro()

# DLLs and executables of the plan side share one folder, so that wine finds
# the DLLs beside each executable.
function(vireo_plan_output tgt)
  set_target_properties(${tgt} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plan-bin"
    PREFIX "")
endfunction()
