// The Couette model as an application document file, written by the model code alone.
#pragma once

#include "gui/document/tesk_doc.h"

#include "../model/couette_doc.h"

#include <string>

namespace doc_test {

inline bool SaveCouetteDocument(const std::string& path, const char* title) {
    CTeskDoc doc;
    doc.OnNewDocument();
    BuildCouette(doc);
    doc.SetTitle(title);
    return doc.OnSaveDocument(path.c_str()) != FALSE;
}

} // namespace doc_test
