// The calculation windows of a call.
#pragma once

#include "ui/geometry_window.h"
#include "ui/material_dialog.h"
#include "ui/proj_window.h"
#include "ui/resource_window.h"
#include "ui/strength_window.h"
