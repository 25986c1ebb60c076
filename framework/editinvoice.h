#pragma once
// The editor's invoice definitions draw their numbers and formulas from the invoicing core.
#include "business/invoicing/invoicenumbers.h"
