// CArraySerializable: an array of records held in place that archives a 4-byte count and then each
// element through the element's own Serialize (raw bytes for a plain record without one). Loading sets
// the array to the count, elements default-constructed, and reads each in place.
#pragma once

#include "platform/core/collections.h"

template <class TYPE, class ARG_TYPE = TYPE&> class CArraySerializable : public CArray<TYPE, ARG_TYPE> {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            if (this->m_data.size() > 0x7FFFFFFFu)
                AfxThrowArchiveException(CArchiveException::genericException, nullptr, "list too long");
            ar << static_cast<int>(this->m_data.size());
            for (TYPE& element : this->m_data)
                platform::SerializeElement(ar, element);
        } else {
            int count;
            ar >> count;
            if (count < 0)
                AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName,
                                         "negative count");
            this->m_data.clear();
            // Grown piece by piece, so a damaged count fails at the end of the data, not in allocation.
            constexpr std::size_t piece = 4096;
            while (this->m_data.size() < static_cast<std::size_t>(count)) {
                std::size_t start = this->m_data.size();
                std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count) - start, piece);
                this->m_data.resize(start + n);
                for (std::size_t i = start; i < start + n; ++i)
                    platform::SerializeElement(ar, this->m_data[i]);
            }
        }
    }
};
