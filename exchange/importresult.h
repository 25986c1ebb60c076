#pragma once
// The outcome and shared helpers of the imports live in the data core, beside the prepared
// statements they write through (the bank statement import uses them as well).
#include "data/importbatch.h"
#include "data/sqldata.h"
