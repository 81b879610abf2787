// The unit that carries the precompiled headers every test executable of the build reuses.
