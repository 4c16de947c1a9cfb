// GDI+ for the module: started by the first engine object, stopped by the last.
#pragma once

void StartGdiplus();
void StopGdiplus();
// Engine objects that have started GDI+ and not stopped it yet.
int GdiplusUsers();
