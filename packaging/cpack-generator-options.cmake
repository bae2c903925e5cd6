# Read by cpack for each generator: the zip holds one folder named like the package, while the
# installer puts the files straight into the install folder.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
