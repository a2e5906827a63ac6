// headless.h: the headless back end lives with the loop it drives (host/loop/headless.h).
#pragma once

#include "host/loop/headless.h"
