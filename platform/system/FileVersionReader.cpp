/*
 * Reads version texts from a file's version resource. A class id or a module is first turned into
 * a path, and Load then keeps the resource together with the prefix of its string table. The
 * getters look their texts up there and give an empty text when nothing is loaded or the name is
 * absent.
 */
#include "platform/system/FileVersionReader.h"

#include "platform/com/Guard.h"
#include "platform/com/Guid.h"
#include "platform/com/Module.h"
#include "platform/com/Registry.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

std::wstring ServerPathOf(const CLSID& classId)
{
    // The first key that exists decides, even if its value cannot be read; the later kinds are
    // then not tried.
    for (const wchar_t* kind : {L"InprocServer32", L"LocalServer32", L"InprocServer", L"LocalServer"}) {
        const std::wstring key = text::Format(L"CLSID\\%s\\%s", com::GuidText(classId), kind);
        if (win::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) {
            return win::ReadRegistryText(HKEY_CLASSES_ROOT, key).value_or(L"");
        }
    }
    return {};
}

class CFileVersionReaderImpl final : public CFileVersionReader {
public:
    bool LoadFromClassId(const CLSID& classId) override { return Load(ServerPathOf(classId)); }

    bool LoadFromModule(HMODULE module) override
    {
        // A path that cannot be had becomes empty, and Load reports the failure.
        return Load(com::GuardOr(std::wstring(), [&] { return com::Module::Path(module).wstring(); }));
    }

    bool Load(std::wstring_view path) override
    {
        // Cleared first, so that after a failed load the getters do not answer from the previous
        // file.
        m_resource.clear();
        const std::wstring file(path);
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
        std::vector<std::byte> resource(size);
        void* translations = nullptr;
        UINT bytes = 0;
        if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, resource.data()) ||
            !VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &translations, &bytes) ||
            bytes < sizeof(Translation)) {
            return false;
        }
        // Only the first translation is used: language 0x0409 with code page 0x04b0 gives
        // \StringFileInfo\040904b0\.
        const Translation& first = *static_cast<const Translation*>(translations);
        m_prefix = text::Format(L"\\StringFileInfo\\%04x%04x\\", first.language, first.codePage);
        // Stored last, since a resource that is not empty is what marks a successful load.
        m_resource = std::move(resource);
        return true;
    }

    std::wstring GetFileVersion() const override { return text::ReplaceAll(GetValue(L"FileVersion"), L",", L"."); }
    std::wstring GetProductVersion() const override
    {
        return text::ReplaceAll(GetValue(L"ProductVersion"), L",", L".");
    }
    std::wstring GetProductName() const override { return GetValue(L"ProductName"); }

private:
    std::wstring GetValue(const wchar_t* name) const
    {
        void* value = nullptr;
        UINT length = 0;
        if (m_resource.empty() || !VerQueryValueW(m_resource.data(), (m_prefix + name).c_str(), &value, &length)) {
            return {};
        }
        // The length counts the terminator: "1.2" comes with length 4 and is cut at the null.
        const std::wstring_view characters(static_cast<const wchar_t*>(value), length);
        return std::wstring(characters.substr(0, characters.find(L'\0')));
    }

    std::wstring m_prefix;
    std::vector<std::byte> m_resource;
};

} // namespace

std::unique_ptr<CFileVersionReader> CFileVersionReader::Create()
{
    return std::make_unique<CFileVersionReaderImpl>();
}
