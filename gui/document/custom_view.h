// Custom views: named camera settings (trackball orientation, 2D camera centre and scale) that the
// user saves and restores. The document holds one collection; it is not part of the document file.
#pragma once

#include "gui/math/math3d.h"
#include "platform/core/serializable_array.h"
#include "platform/core/string.h"

class CCustomView : public CObject {
public:
    CCustomView() = default;
    CCustomView(const CCustomView&) = default;
    CCustomView& operator=(const CCustomView&) = default;

    // The name, the quaternion x, y, z, w, the scale, then the centre x, y.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    Math3d::MQuat m_Quaternion;
    Math3d::M2d m_Center;
    double m_dScale = 1.0;
};

// The views in the order they were saved; archived as an int32 count and then each view.
class CCustomViewCollection : public CArraySerializable<CCustomView> {
public:
    // True when a view has exactly this name (case-sensitive).
    bool Find(const char* name) const;
    // The first view of exactly this name; raises CInvalidArgException when there is none.
    CCustomView& Get(const char* name);
};
