/*
 * Finds the methods of the dual interfaces that an object serves, and calls them through their
 * function tables with arguments chosen by parameter name. AllOf walks the type libraries, asks
 * the object for each dual interface and builds a Method from every function description. Call and
 * CallWithNulls each lay out one VARIANT per parameter, and Invoke passes them on by position, so
 * their order must be that of m_parameters. Call also fills the places for results with a known
 * pattern beforehand, and afterwards tells from the bytes what the method has stored.
 */
#include "tests/system/faults/methods/Method.h"

#include "platform/com/Bstr.h"
#include "platform/text/Encoding.h"
#include "rig/common/Servers.h"

#include <cstring>

namespace {

/// What a result holds before the call, as the variable of a caller who has not initialised it might.
constexpr int kGarbage = 0x5A;
constexpr VARTYPE kAnyPointer = VT_BYREF | VT_I4;

/// The description by table position of a dual interface that `object` has; otherwise null.
com::Ptr<ITypeInfo> ServedInterface(const com::Ptr<IUnknown>& object, ITypeLib& library, UINT index, IID& iid)
{
    com::Ptr<ITypeInfo> type;
    com::Check(library.GetTypeInfo(index, type.Put()));
    TYPEATTR* attributes = nullptr;
    com::Check(type->GetTypeAttr(&attributes));
    // Copied before the attributes are released, and set even when the object lacks the interface.
    iid = attributes->guid;
    const bool isDual = attributes->wTypeFlags & TYPEFLAG_FDUAL;
    type->ReleaseTypeAttr(attributes);

    com::Ptr<IUnknown> served;
    com::Ptr<ITypeInfo> table;
    if (isDual && SUCCEEDED(object->QueryInterface(iid, served.PutVoid()))) {
        HREFTYPE reference = 0;
        // Index -1 leads from the dispatch side of a dual interface to its table side, where
        // functions have their real parameters, results included, and their table offsets.
        com::Check(type->GetRefTypeOfImplType(~0U, &reference));
        com::Check(type->GetRefTypeInfo(reference, table.Put()));
    }
    return table;
}

UINT MethodCount(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    com::Check(type.GetTypeAttr(&attributes));
    const UINT count = attributes->cFuncs;
    type.ReleaseTypeAttr(attributes);
    return count;
}

/// A pointer to an interface is VT_UNKNOWN; a pointer to a value is that value's type with VT_BYREF.
VARTYPE TypeOf(const TYPEDESC& type)
{
    if (type.vt != VT_PTR) {
        return type.vt;
    }
    // Goes one pointer level at a time: a pointer to a BSTR is VT_BSTR with VT_BYREF, and a
    // pointer to an interface pointer is VT_UNKNOWN with VT_BYREF.
    return type.lptdesc->vt == VT_USERDEFINED ? VARTYPE{VT_UNKNOWN} : TypeOf(*type.lptdesc) | VT_BYREF;
}

VARIANT PointerTo(VARIANT& place)
{
    VARIANT value{};
    V_VT(&value) = kAnyPointer;
    V_BYREF(&value) = &place;
    return value;
}

/// The value that a method has stored in the first bytes of `place`.
VARIANT ResultIn(const VARIANT& place, VARTYPE type)
{
    if (type == VT_VARIANT) {
        return place;
    }
    VARIANT value{};
    V_VT(&value) = type;
    // A plain copy that takes no reference of its own. Place and copy share one BSTR or interface,
    // so just one of them may be cleared.
    std::memcpy(&V_BYREF(&value), &place, sizeof(void*));
    return value;
}

} // namespace

std::vector<Method> Method::AllOf(const com::Ptr<IUnknown>& object)
{
    std::vector<Method> methods;
    for (const com::Ptr<ITypeLib>& library : rig::InterfaceLibraries()) {
        for (UINT type = 0; type < library->GetTypeInfoCount(); ++type) {
            IID iid{};
            const com::Ptr<ITypeInfo> owner = ServedInterface(object, *library, type, iid);
            for (UINT index = 0; owner && index < MethodCount(*owner); ++index) {
                methods.push_back({*owner, iid, index});
            }
        }
    }
    return methods;
}

Method::Method(ITypeInfo& owner, const IID& iid, UINT index) : m_iid(iid)
{
    FUNCDESC* function = nullptr;
    com::Check(owner.GetFuncDesc(index, &function));
    com::Bstr interfaceName;
    com::Check(owner.GetDocumentation(MEMBERID_NIL, interfaceName.Put(), nullptr, nullptr, nullptr));
    // The method's own name comes first, hence the extra element. Names that GetNames does not
    // supply stay null, which SysFreeString accepts.
    std::vector<BSTR> names(function->cParams + 1);
    UINT count = 0;
    com::Check(owner.GetNames(function->memid, names.data(), static_cast<UINT>(names.size()), &count));

    m_name = text::ToUtf8(interfaceName.Text() + L"::" + com::Text(names[0]));
    m_tableOffset = function->oVft;
    for (int position = 0; position < function->cParams; ++position) {
        const ELEMDESC& parameter = function->lprgelemdescParam[position];
        const bool isResult = parameter.paramdesc.wParamFlags & PARAMFLAG_FOUT;
        // A result loses one pointer level, so a BSTR* that is filled in is kept as VT_BSTR.
        m_parameters.push_back(
            {com::Text(names[position + 1]), TypeOf(isResult ? *parameter.tdesc.lptdesc : parameter.tdesc), isResult});
    }
    std::ranges::for_each(names, SysFreeString);
    owner.ReleaseFuncDesc(function);
}

bool Method::HasResults() const
{
    return std::ranges::any_of(m_parameters, &Parameter::isResult);
}

Method::Answer Method::Call(const com::Ptr<IUnknown>& object, const Arguments& arguments) const
{
    VARIANT garbage;
    // Sets the padding as well, because the check after the call compares whole VARIANTs.
    std::memset(&garbage, kGarbage, sizeof garbage);
    // What the pointers among the values point to. A result takes the first bytes of its place.
    std::vector<VARIANT> places(m_parameters.size(), garbage);
    std::vector<VARIANT> values;
    for (const Parameter& parameter : m_parameters) {
        const auto given = arguments.find(parameter.name);
        // The size of `values` is the position of the parameter at hand, as each pass adds exactly
        // one value.
        VARIANT& place = places[values.size()];
        if (parameter.isResult) {
            values.push_back(PointerTo(place));
        } else if (given == arguments.end()) {
            values.push_back({});
        } else if (parameter.type & VT_BYREF) {
            // A shallow copy: `arguments` still owns the content.
            place = given->second.Get();
            values.push_back(PointerTo(place));
        } else {
            values.push_back(given->second.Get());
        }
    }

    const HRESULT result = Invoke(object, values);
    Answer answer{result, SUCCEEDED(result), false};
    for (std::size_t position = 0; position < places.size(); ++position) {
        const Parameter& parameter = m_parameters[position];
        if (!parameter.isResult) {
            continue;
        }
        // An untouched place still holds the garbage in every byte, its padding too.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(&places[position], &garbage, sizeof garbage) == 0) {
            // An untouched VT_I4 is let pass, since nobody would free it. The rule holds for
            // failed calls too, so a method must reset its other results before it gives up.
            answer.leftGarbage = answer.leftGarbage || parameter.type != VT_I4;
        } else if (VARIANT value = ResultIn(places[position], parameter.type); parameter.type == VT_BOOL) {
            // Just VARIANT_TRUE, which is -1, counts as a yes; a method that stores 1 is not taken
            // as accepting.
            answer.accepted = answer.accepted && V_BOOL(&value) == VARIANT_TRUE;
        } else {
            // Frees what the method has handed over to its caller.
            VariantClear(&value);
        }
    }
    return answer;
}

HRESULT Method::CallWithNulls(const com::Ptr<IUnknown>& object) const
{
    std::vector<VARIANT> nulls(m_parameters.size());
    return Invoke(object, nulls);
}

HRESULT Method::Invoke(const com::Ptr<IUnknown>& object, std::vector<VARIANT>& values) const
{
    std::vector<VARTYPE> types;
    std::vector<VARIANT*> pointers;
    for (const Parameter& parameter : m_parameters) {
        types.push_back(parameter.isResult ? kAnyPointer : parameter.type);
        pointers.push_back(&values[pointers.size()]);
    }
    com::Ptr<IUnknown> target;
    // The offset is valid only in the table of this very interface, so the object is asked for it
    // at every call.
    com::Check(object->QueryInterface(m_iid, target.PutVoid()));
    VARIANT result{};
    // DispCallFunc reads each value by the type given beside it, so an empty VARIANT arrives as
    // null or 0. Its own failure goes to Check; the method's HRESULT comes back in `result`.
    com::Check(DispCallFunc(target.Get(), m_tableOffset, CC_STDCALL, VT_ERROR, static_cast<UINT>(types.size()),
                            types.data(), pointers.data(), &result));
    return V_ERROR(&result);
}
