// Colour palette of the result display: key points on an unsigned position scale, each with a red,
// green and blue intensity, interpolated linearly; optionally through a transfer curve first.
#pragma once

#include "gui/math/polyline.h"
#include "platform/core/collections.h"
#include "platform/core/object.h"

class CColorPalette : public CObject {
    DECLARE_DYNAMIC(CColorPalette)
public:
    struct CKeyPoint {
        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
        unsigned int position = 0;
    };

    CColorPalette() = default;
    CColorPalette(const CColorPalette& other);
    CColorPalette& operator=(const CColorPalette& other);
    ~CColorPalette() override = default;

    int GetKeyPointCount() const { return static_cast<int>(m_Keys.GetSize()); }
    // The key at the index; an index outside the list raises CInvalidArgException.
    CKeyPoint& GetKeyPoint(int index);
    // Inserts after every key of the same or a smaller position.
    void AddKeyPoint(unsigned int position, double red, double green, double blue);
    // Colours the first key at exactly that position; no such key: nothing changes.
    void SetKeyPointColor(unsigned int position, double red, double green, double blue);
    // Removes the first key at exactly that position; no such key raises CInvalidArgException.
    void RemoveKeyPoint(unsigned int position);
    // keepEnds false: removes every key; true: keeps the first and the last (fewer than two keys
    // raises CInvalidArgException).
    void Reset(bool keepEnds);

    // Linear interpolation between the keys; an empty palette raises CInvalidArgException.
    void GetColor(double value, double& red, double& green, double& blue) const;
    // The value mapped through the transfer curve first; where the curve does not cover the value
    // the outputs are left as the caller set them.
    void GetColorSmooth(double value, double& red, double& green, double& blue) const;

    // Transfer curve in the unit square: x the normalised input, y the normalised output.
    C2DPolyLine m_Curve;
    CArray<CKeyPoint, CKeyPoint&> m_Keys;
    CArray<CKeyPoint, CKeyPoint&> m_Keys2; // kept empty
};
