# The browser build, with Qt for WebAssembly (scripts/web-qt.sh) and Debian's emscripten.

# The program's run-time errors are C++ exceptions that its handlers catch. Qt, built without
# exceptions, has every program it links turn emscripten's catching off; this one needs it on,
# at compiling and at linking.
add_compile_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
get_target_property(qt_link_options Qt6::Platform INTERFACE_LINK_OPTIONS)
list(TRANSFORM qt_link_options
     REPLACE "DISABLE_EXCEPTION_CATCHING=1" "DISABLE_EXCEPTION_CATCHING=0")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${qt_link_options}")

# What Qt's page integration calls in emscripten's runtime.
add_link_options("SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16")
# A program that scripts/web-run runs, a test's or a benchmark's, ends with main's return, and
# takes its variables through emscripten's ENV.
set(VOLUNDE_WEB_RUN_OPTIONS "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,ENV")
