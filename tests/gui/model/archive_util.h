// Helpers of the model tests: storing into and loading from a memory archive, and byte images of the
// archive's fields written out by hand.
#pragma once

#include "gui/math/math3d.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace model_test {

using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& body) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        body(ar);
        ar.Close();
    }
    return file.Detach();
}

inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& body) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    body(ar);
}

template <class Obj> Bytes StoreObject(Obj& o) {
    return Store([&](CArchive& ar) { o.Serialize(ar); });
}

template <class Obj> void LoadObject(const Bytes& bytes, Obj& o) {
    Load(bytes, [&](CArchive& ar) { o.Serialize(ar); });
}

template <class Obj> Obj LoadObject(const Bytes& bytes) {
    Obj o;
    LoadObject(bytes, o);
    return o;
}

// Little-endian images of the fields.
struct Image {
    Bytes b;
    template <class T> Image& raw(T v) {
        BYTE buf[sizeof(T)];
        std::memcpy(buf, &v, sizeof(T));
        b.insert(b.end(), buf, buf + sizeof(T));
        return *this;
    }
    Image& u8(std::uint8_t v) { return raw(v); }
    Image& i32(std::int32_t v) { return raw(v); }
    Image& u16(std::uint16_t v) { return raw(v); }
    Image& u32(std::uint32_t v) { return raw(v); }
    Image& d(double v) { return raw(v); }
    Image& p3(const Math3d::M3d& p) { return d(p.x).d(p.y).d(p.z); }
    Image& p2(const Math3d::M2d& p) { return d(p.x).d(p.y); }
    // A string of fewer than 255 characters: its length byte, then the characters.
    Image& str(const std::string& s) {
        u8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The header of an object whose class is new in the stream.
    Image& newClass(const std::string& name, std::uint16_t schema = 0) {
        u16(0xFFFF).u16(schema).u16(static_cast<std::uint16_t>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    Image& bytes(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

} // namespace model_test
