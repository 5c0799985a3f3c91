// Archiving a record field by field: one call stores the field or loads it, as the archive goes, so
// the order of the calls is the order of the fields in the file.
#pragma once

#include "platform/core/archive.h"

#include <algorithm>
#include <cstddef>

namespace archive_io {

template <class T> void io(CArchive& ar, T& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// Each element in turn.
template <class T, std::size_t N> void io(CArchive& ar, T (&v)[N]) {
    for (T& x : v)
        io(ar, x);
}

template <class T, std::size_t N> void copy_array(T (&to)[N], const T (&from)[N]) {
    std::copy(from, from + N, to);
}

} // namespace archive_io
