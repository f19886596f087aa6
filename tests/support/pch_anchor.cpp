// Builds nothing: the precompiled headers of the tests hang on this library.
