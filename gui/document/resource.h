// Ids of the application's resources: the frame's menu and accelerator table, commands, dialogs,
// cursors and status-bar panes.
#pragma once

#include "platform/core/types.h"

// The document template: menu, accelerators and icon of the frame.
constexpr UINT IDR_MAINFRAME = 187;
constexpr UINT IDD_ABOUTBOX = 100;

// Commands of the framework.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// Commands of the frame.
constexpr UINT ID_VIEW_CURRENT_COORDINATES = 32786;
constexpr UINT ID_FILE_IMPORT_DXF = 32859;
constexpr UINT ID_FILE_IMPORT_UNV = 32860;
constexpr UINT ID_FILE_IMPORT_NEU = 32861;
constexpr UINT ID_FILE_EXPORT_VYKS = 32862;
constexpr UINT ID_FILE_EXPORT_NEU = 32863;
constexpr UINT ID_EDIT_GRID = 32877;
constexpr UINT ID_EDIT_CHECK_ORIENTATION = 32919;
constexpr UINT ID_MODEL_FUNCTION = 32923;
constexpr UINT ID_VIEW_HIDDEN_LINES = 32925;
constexpr UINT ID_EDIT_MATERIAL = 32927;
constexpr UINT ID_CALCULATION_RUN = 32928;
constexpr UINT ID_RESULTS_OPTIONS = 32937;
constexpr UINT ID_CALCULATION_TIME_STEPS = 32938;
constexpr UINT ID_RESULTS_TIME_NAVIGATOR = 32940;
constexpr UINT ID_CALCULATION_GENERATE = 32971;
constexpr UINT ID_VIEW_CUSTOM_VIEWS_SAVE = 33012;
constexpr UINT ID_VIEW_CUSTOM_VIEWS_LOAD = 33013;
constexpr UINT ID_HELP_USER_MANUAL = 33085;
constexpr UINT ID_VIEW_CAMERA_TRAVEL = 33101;
// Buttons of the examples bar routed to the frame.
constexpr UINT ID_EXAMPLE_SHOW = 1284;
constexpr UINT ID_EXAMPLE_OPTIONS = 1293;

// Commands of the model view.
constexpr UINT ID_VIEW_OPTIONS = 32796;
constexpr UINT ID_RESULTS_SHOW = 32936;
constexpr UINT ID_CANCEL_MOUSE_MODE = 32941;
constexpr UINT ID_VIEW_ZOOM_IN = 32942;
constexpr UINT ID_VIEW_ZOOM_OUT = 32943;
constexpr UINT ID_VIEW_ZOOM_ALL = 32944;
constexpr UINT ID_VIEW_ZOOM_WINDOW = 32945;
constexpr UINT ID_VIEW_PAN = 32946;
constexpr UINT ID_VIEW_SHADING = 32948;
constexpr UINT ID_VIEW_CLIP_PLANE = 32957;
constexpr UINT ID_VIEW_PROJECT_XY = 32959;
constexpr UINT ID_VIEW_PROJECT_YZ = 32960;
constexpr UINT ID_VIEW_PROJECT_XZ = 32961;
constexpr UINT ID_VIEW_PROJECT_CLIP_PLANE = 32962;
constexpr UINT ID_VIEW_ROTATION = 32963;
constexpr UINT ID_FILE_EXPORT_AVI = 32965;
constexpr UINT ID_FILE_EXPORT_BMP = 32966;
constexpr UINT ID_VIEW_LAYERS = 33016;

// Cursors of the mouse modes, and the system's arrow and wait cursors.
constexpr UINT IDC_HAND_OPEN = 104;
constexpr UINT IDC_ROTATE = 147;
constexpr UINT IDC_ZOOM_WINDOW = 150;
constexpr UINT IDC_HAND_CLOSED = 151;
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_WAIT = 32514;

// The status bar and its indicator panes.
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
