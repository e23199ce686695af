# One INTERFACE target that carries the project's warning flags; every target links it.
add_library(pelmaro_warnings INTERFACE)
target_compile_options(pelmaro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough)
