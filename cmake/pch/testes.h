// The test framework and the standard headers of the test units, compiled once per build.
#pragma once

#include "biblioteca.h"

#include <gtest/gtest.h>
