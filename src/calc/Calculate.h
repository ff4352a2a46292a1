#pragma once
// The calculation driver: validation, derived loads, the solvers in their
// fixed order, the overall ratios and the closing messages.
