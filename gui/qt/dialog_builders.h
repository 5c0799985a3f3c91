// The layouts of the dialogs' windows, one function a family of dialogs: each lays out the window
// of a dialog of its family and gives it its caption, and returns false for any other dialog.
#pragma once

#include "gui/qt/dialog_window.h"

bool BuildViewDialogWindow(CDialogWindow& window, CDialog& dialog);
bool BuildFunctionDialogWindow(CDialogWindow& window, CDialog& dialog);
bool BuildMaterialDialogWindow(CDialogWindow& window, CDialog& dialog);
bool BuildResultsDialogWindow(CDialogWindow& window, CDialog& dialog);
bool BuildModellingDialogWindow(CDialogWindow& window, CDialog& dialog);
// The examples' modal dialogs: the canal's geometry and the camera path's parameters (bar_windows.cpp).
bool BuildExampleDialogWindow(CDialogWindow& window, CDialog& dialog);
