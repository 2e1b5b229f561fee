#include "Sorvik.h"

#include "SorvikTestSupport.h"

#include <gtest/gtest.h>
