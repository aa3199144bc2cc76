#pragma once

#include "tab/Panel.h"
