// The platform's numeric and text library in one include.
#pragma once

#include "numeric/decimal.h"
#include "numeric/format.h"
#include "numeric/functions.h"
#include "numeric/text.h"
#include "numeric/variant.h"
