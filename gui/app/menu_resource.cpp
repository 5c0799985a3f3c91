#include "gui/app/menu_resource.h"

#include "gui/document/resource.h"

namespace {

MenuItem Item(const char* text, UINT id) {
    return MenuItem{text, id, {}};
}
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return MenuItem{text, 0, std::move(items)};
}
MenuItem Separator() {
    return MenuItem{};
}

} // namespace

// File/New, Open, Save and Print are in the accelerator table only, as are the editing keys.
const std::vector<MenuItem>& MainMenu() {
    static const std::vector<MenuItem> menu = {
        Popup("&File", {Popup("&Import", {Item("AutoCAD (.DXF)...", ID_FILE_IMPORT_DXF),
                                          Item("VYK universal file (.UNV)...", ID_FILE_IMPORT_UNV),
                                          Item("FEMAP neutral file (.NEU)...", ID_FILE_IMPORT_NEU)}),
                        Popup("&Export", {Item("VYK-S data file (.DAT)...", ID_FILE_EXPORT_VYKS),
                                          Item("FEMAP neutral file (.NEU)...", ID_FILE_EXPORT_NEU),
                                          Separator(), Item("Avi file...", ID_FILE_EXPORT_AVI),
                                          Item("BMP file ...", ID_FILE_EXPORT_BMP)})}),
        Popup("&Edit", {Item("Grid...", ID_EDIT_GRID), Item("Check orientation", ID_EDIT_CHECK_ORIENTATION)}),
        Popup("&View", {Popup("&Zoom", {Item("All", ID_VIEW_ZOOM_ALL), Item("Window", ID_VIEW_ZOOM_WINDOW),
                                        Item("In", ID_VIEW_ZOOM_IN), Item("Out", ID_VIEW_ZOOM_OUT)}),
                        Item("Pan", ID_VIEW_PAN),
                        Popup("View&point",
                              {Item("Project XY", ID_VIEW_PROJECT_XY), Item("Project YZ", ID_VIEW_PROJECT_YZ),
                               Item("Project XZ", ID_VIEW_PROJECT_XZ),
                               Item("Project on clipplane", ID_VIEW_PROJECT_CLIP_PLANE), Separator(),
                               Item("Rotation", ID_VIEW_ROTATION)}),
                        Popup("&Custom Views", {Item("Save", ID_VIEW_CUSTOM_VIEWS_SAVE),
                                                Item("Load", ID_VIEW_CUSTOM_VIEWS_LOAD)}),
                        Separator(), Item("&Shading", ID_VIEW_SHADING),
                        Item("Hidden lines", ID_VIEW_HIDDEN_LINES), Item("Clip Plane...", ID_VIEW_CLIP_PLANE),
                        Separator(), Item("Options...", ID_VIEW_OPTIONS), Item("Layers", ID_VIEW_LAYERS),
                        Separator(), Item("Current coordinates", ID_VIEW_CURRENT_COORDINATES),
                        Item("Camera Travel", ID_VIEW_CAMERA_TRAVEL)}),
        Popup("&Model", {Item("Function...", ID_MODEL_FUNCTION), Item("Material...", ID_EDIT_MATERIAL)}),
        Popup("&Calculation",
              {Item("Generate", ID_CALCULATION_GENERATE), Item("Time Steps", ID_CALCULATION_TIME_STEPS),
               Item("Run", ID_CALCULATION_RUN)}),
        Popup("&Results", {Item("Show", ID_RESULTS_SHOW), Item("Options", ID_RESULTS_OPTIONS),
                           Item("Time Navigator", ID_RESULTS_TIME_NAVIGATOR)}),
        Popup("&Help",
              {Item("User Manual", ID_HELP_USER_MANUAL), Item("&About Quorelle Tesk", ID_APP_ABOUT)}),
    };
    return menu;
}

const std::vector<Accelerator>& MainAccelerators() {
    static const std::vector<Accelerator> keys = {
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
        {"Ctrl+A", ID_VIEW_ZOOM_ALL},
        {"B", ID_VIEW_ZOOM_WINDOW},
        {"Num++", ID_VIEW_ZOOM_IN},
        {"Num+-", ID_VIEW_ZOOM_OUT},
        {"A", ID_VIEW_PAN},
        {"Ctrl+1", ID_VIEW_PROJECT_XY},
        {"Ctrl+2", ID_VIEW_PROJECT_YZ},
        {"Ctrl+3", ID_VIEW_PROJECT_XZ},
        {"Ctrl+4", ID_VIEW_PROJECT_CLIP_PLANE},
        {"R", ID_VIEW_ROTATION},
        {"Esc", ID_CANCEL_MOUSE_MODE},
    };
    return keys;
}
