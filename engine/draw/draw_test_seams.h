// Test only: switches that let tests reach paths the machine would not take.
#pragma once

// Makes DrawGradientRect paint its bands as if msimg32 had no GradientFill.
void ForceGradientBandsForTesting(bool force);
