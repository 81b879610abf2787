// The unit that carries the precompiled standard headers every library of the build reuses.
