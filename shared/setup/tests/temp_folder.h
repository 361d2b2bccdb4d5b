#pragma once
// The test folder helper lives with the other test helpers.
#include "shared/testing/temp_folder.h"
