/*
 * Opens the DTM's user interface on a device and reads back the texts its windows show. OpenOnline
 * prepares the device, opens the online function through OpenFunction and goes to one view, with
 * the journals emptied just before. Words and Labels walk the child windows of a view, while
 * RawKeys checks the shown texts against the language file to find keys that reached the screen
 * untranslated.
 */
#include "tests/system/support/ViewTest.h"

#include "platform/com/Module.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"

#include <set>

namespace {

/// The DTM's mark of a missing text, which the user interface also puts before a numbered text that has none.
constexpr std::string_view kMissingMark = "##";

/// The lines of a text, and the cells of a grid's lines.
std::vector<std::string> Cells(std::string_view text)
{
    std::vector<std::string> cells;
    // The bound includes the size, so a text that ends in a separator yields a last empty cell:
    // "a\r\n" gives "a", "" and "", since CR and LF each split. Without the min, npos + 1 would
    // wrap to 0 and the loop would start over.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n\t", start), text.size());
        cells.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return cells;
}

std::set<std::string, std::less<>> KeysWithEnglishTexts()
{
    const xml::Document language = xml::Document::Create();
    language.LoadFile((com::Module::Path(nullptr).parent_path() / L"XML" / L"Language.xml").wstring());
    std::set<std::string, std::less<>> keys;
    // A key counts only if its text has a locale with the code "en"; one with other languages
    // alone is left out and so is treated as untexted by RawKeys.
    for (const xml::Node& key : language.SelectAll(L"//text[locale/@code='en']/@key")) {
        keys.insert(text::ToUtf8(key.GetValue()));
    }
    return keys;
}

} // namespace

void ViewTest::TearDown()
{
    // The bus recovers before the functions close, and they close while their devices are still
    // open, because the base class closes the devices.
    bus->Recover();
    CloseFunctions();
    SystemTest::TearDown();
}

rig::Engineer& ViewTest::OpenOnline(int viewId, std::wstring_view userLevel)
{
    device = &Start(Stage::CommunicationSet, userLevel);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOnlineFunction);
    // The journals are cleared only once the dashboard is there, so what they hold afterwards
    // comes from opening the view and not from starting the function.
    engineer.AwaitDashboard();
    frame->Calls().Clear();
    bus->Requests().Clear();
    actuator.Writes().Clear();
    engineer.Open(viewId);
    return engineer;
}

rig::Engineer& ViewTest::OpenFunction(const rig::Device& of, int functionId, com::Ptr<IUnknown> control)
{
    of.AllowPrivateDialogs();
    return m_engineers.emplace_back(of, functionId, std::move(control));
}

std::vector<std::string> Words(const rig::Engineer& user)
{
    constexpr std::wstring_view kHolders[] = {WC_EDITW, WC_LISTBOXW, WC_COMBOBOXW};
    std::vector<std::string> words;
    // Only direct children are visited, in their Z order; windows nested deeper are not.
    for (HWND child = GetWindow(user.View().Hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const win::WindowHandle window(child);
        wchar_t kind[32]{};
        GetClassNameW(child, kind, static_cast<int>(std::size(kind)));
        // Edit fields, lists and combo boxes hold values rather than wording, so their texts are
        // left out. The class names are compared by content, as kHolders holds views and not bare
        // pointers.
        if (window.IsShown() && !window.Text().empty() && std::ranges::count(kHolders, kind) == 0) {
            words.push_back(text::ToUtf8(window.Text()));
        }
    }
    return words;
}

std::vector<std::string> RawKeys(const rig::Engineer& user)
{
    const std::set<std::string, std::less<>> texted = KeysWithEnglishTexts();
    std::set<std::string, std::less<>> untexted;
    for (const std::wstring& key : user.EchoedKeys()) {
        if (!texted.contains(text::ToUtf8(key))) {
            untexted.insert(text::ToUtf8(key));
        }
    }
    std::vector<std::string> raw;
    for (const std::string& text : user.Texts()) {
        for (const std::string& cell : Cells(text)) {
            // An untexted key must fill the whole cell, so a longer text that merely contains it
            // does not count. The mark is found anywhere, as in "##42". Repeated cells are
            // reported each time.
            if (!cell.empty() && (untexted.contains(cell) || cell.find(kMissingMark) != std::string::npos)) {
                raw.push_back(cell);
            }
        }
    }
    return raw;
}

std::vector<std::string> Labels(const rig::Engineer& user)
{
    std::vector<std::string> texts;
    for (HWND item = GetWindow(user.View(), GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
        wchar_t name[32]{};
        GetClassNameW(item, name, std::size(name));
        // Unlike Words, this takes one window class alone and keeps empty texts, so a blank label
        // still holds its place in the result.
        if (IsWindowVisible(item) && std::wstring_view(name) == L"Static") {
            texts.push_back(text::ToUtf8(win::WindowHandle(item).Text()));
        }
    }
    return texts;
}
