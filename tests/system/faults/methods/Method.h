#pragma once

#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

#include <map>
#include <vector>

/// A method of a dual interface as its type library describes it, so that a test reaches every one there is.
class Method {
public:
    /// By the name of the parameter. One that is not among them is null or 0.
    using Arguments = std::map<std::wstring, com::Variant>;

    struct Answer {
        HRESULT result;
        /// Whether the call has succeeded, and has not answered false.
        bool accepted;
        /// Whether it has left a result untouched that the caller would go on to free, or take for a yes.
        bool leftGarbage;
    };

    /// Those of all interfaces of the product's libraries that `object` has.
    static std::vector<Method> AllOf(const com::Ptr<IUnknown>& object);

    /// "IDtm::Config".
    const std::string& Name() const { return m_name; }
    bool HasResults() const;

    Answer Call(const com::Ptr<IUnknown>& object, const Arguments& arguments) const;
    /// With null for every pointer, those to the results too.
    HRESULT CallWithNulls(const com::Ptr<IUnknown>& object) const;

private:
    struct Parameter {
        std::wstring name;
        /// For a result, the type that it points to. VT_UNKNOWN for any interface.
        VARTYPE type;
        bool isResult;
    };

    Method(ITypeInfo& owner, const IID& iid, UINT index);

    HRESULT Invoke(const com::Ptr<IUnknown>& object, std::vector<VARIANT>& values) const;

    IID m_iid;
    std::string m_name;
    ULONG_PTR m_tableOffset = 0;
    std::vector<Parameter> m_parameters;
};

/// For the interfaces that have no type library: calls a method with null for every pointer and 0 for every number.
template <class Interface, class... Parameters>
HRESULT CallWithNulls(const com::Ptr<IUnknown>& object, HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...))
{
    return (object.As<Interface>().Get()->*method)(std::remove_cvref_t<Parameters>{}...);
}
