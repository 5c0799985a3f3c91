// CObject, the base of every serializable model class, and its run-time class information.
//
// A class takes part in archives by declaring DECLARE_SERIAL(cls) in its body and IMPLEMENT_SERIAL(cls,
// base, schema) in its source; DECLARE_DYNAMIC / DECLARE_DYNCREATE give the run-time class without (or
// with) creation by name. Serializable classes are registered by name when their source is linked in;
// AfxRegisterClass registers one explicitly (a program does that for every class it reads, so that a
// class is found even when nothing else refers to it).
#pragma once

#include "platform/core/types.h"

class CArchive;
class CObject;

// Marks a schema as versionable: a reader accepts any stored schema and hands it to Serialize through
// CArchive::GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    bool IsSerializable() const { return m_wSchema != 0xFFFFu; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    const CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }

    // The class registered under this name, or null.
    static const CRuntimeClass* FromName(const char* name);
};

// Enters the class in the registry by its name (idempotent); returns the class.
const CRuntimeClass* AfxRegisterClass(const CRuntimeClass* cls);

class CObject {
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Writes or reads the object's own fields; the base has none.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (cls::GetThisClass())

#define DECLARE_DYNAMIC(cls)                                                                                 \
public:                                                                                                      \
    static const CRuntimeClass class##cls;                                                                   \
    static const CRuntimeClass* GetThisClass() {                                                             \
        return &class##cls;                                                                                  \
    }                                                                                                        \
    const CRuntimeClass* GetRuntimeClass() const override {                                                  \
        return &class##cls;                                                                                  \
    }

#define DECLARE_DYNCREATE(cls)                                                                               \
    DECLARE_DYNAMIC(cls)                                                                                     \
    static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define PLATFORM_IMPLEMENT_RUNTIMECLASS(cls, base, schema, create)                                           \
    const CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), schema, create,              \
                                           &base::GetThisClass};

#define IMPLEMENT_DYNAMIC(cls, base) PLATFORM_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                                                                       \
    CObject* cls::CreateObject() {                                                                           \
        return new cls;                                                                                      \
    }                                                                                                        \
    PLATFORM_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFFu, cls::CreateObject)

#define IMPLEMENT_SERIAL(cls, base, schema)                                                                  \
    CObject* cls::CreateObject() {                                                                           \
        return new cls;                                                                                      \
    }                                                                                                        \
    PLATFORM_IMPLEMENT_RUNTIMECLASS(cls, base, (schema), cls::CreateObject)                                  \
    [[maybe_unused]] static const CRuntimeClass* const platform_registered_##cls =                           \
        AfxRegisterClass(&cls::class##cls);
