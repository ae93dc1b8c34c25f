// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's numeric and text library in one include.
#pragma once

#include "numeric/decimal.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"
#include "numeric/variant.h"
