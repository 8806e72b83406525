// The program behind ./run and tools/gallery: a frame with one simulated actuator.

#include "platform/com/Apartment.h"
#include "platform/com/Error.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "rig/common/Servers.h"
#include "rig/common/Wrapper.h"
#include "rig/workbench/Gallery.h"
#include "rig/workbench/Workbench.h"

#include <cstdio>

namespace {

// The defaults open the online function of the usual actuator at its starting view. An empty path
// means that no picture or gallery was asked for.
struct Options {
    int functionId = rig::kOnlineFunction;
    int typeCode = rig::Actuator::kUsualTypeCode;
    int viewId = 0;
    std::filesystem::path screenshot;
    std::filesystem::path gallery;
    SIZE size = rig::kPictureSize;
};

/// "1920x1080"
SIZE ParseSize(std::wstring_view text)
{
    // Splits at the first lower-case x: in "1920x1080" that is index 4, which leaves 1920 and
    // 1080.
    const std::size_t by = text.find(L'x');
    if (by == std::wstring_view::npos) {
        throw std::runtime_error("a size is given as WIDTHxHEIGHT");
    }
    return {text::ParseInteger<int>(text.substr(0, by)), text::ParseInteger<int>(text.substr(by + 1))};
}

// Reads from left to right, so a repeated option overrides the earlier one. An unknown option or a
// missing value throws, and wmain prints the text.
Options ParseOptions(std::span<wchar_t*> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::wstring_view option = *next++;
        // Moves the loop's own iterator past the value, so a branch may call it just once, and an
        // option without a value must not call it.
        const auto value = [&] {
            return next != arguments.end() ? *next++
                                           : throw std::runtime_error(text::ToUtf8(option) + " needs a value");
        };
        if (option == L"--offline") {
            options.functionId = rig::kOfflineFunction;
        } else if (option == L"--actuator") {
            options.typeCode = text::ParseInteger<std::uint8_t>(value());
        } else if (option == L"--view") {
            options.viewId = text::ParseInteger<int>(value());
        } else if (option == L"--screenshot") {
            options.screenshot = value();
        } else if (option == L"--gallery") {
            options.gallery = value();
        } else if (option == L"--size") {
            options.size = ParseSize(value());
        } else {
            throw std::runtime_error("no option " + text::ToUtf8(option));
        }
    }
    return options;
}

void Run(const Options& options)
{
    // Declared first so that COM is left last, after the plant and the windows of the branches
    // below are gone.
    const com::Apartment apartment;
    rig::RegisterServers();
    // A gallery wins over a screenshot, and it ignores the type and view options because it goes
    // through types and views itself.
    if (!options.gallery.empty()) {
        rig::SaveGallery(options.functionId, options.gallery, options.size);
    } else if (!options.screenshot.empty()) {
        rig::SaveView(options.typeCode, options.functionId, options.viewId, options.screenshot, options.size);
    } else {
        rig::Plant plant(options.typeCode);
        // The workbench is a temporary that keeps a reference to the plant; it is gone at the end
        // of this statement, before the plant.
        rig::Workbench(plant, options.functionId, options.viewId).Run();
    }
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    rig::EndUnlessStartedByTheWrapper();
    try {
        // subspan(1) drops the program's name, so the arguments must hold at least that.
        Run(ParseOptions(std::span(arguments, count).subspan(1)));
        return EXIT_SUCCESS;
    } catch (const com::Error& failure) {
        // Report() gives wide text, which has to become UTF-8 for the narrow stderr.
        std::fprintf(stderr, "workbench: %s\n", text::ToUtf8(failure.Report()).c_str());
        return EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "workbench: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
