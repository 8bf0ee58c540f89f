/*
 * Checks a module by doing what playback does: libxmp loads it from memory, starts the player and
 * fills the frame info, and each refusal becomes a sentence. The context is freed by its
 * unique_ptr on every return, and a module that loaded is released before the result is returned.
 */
#include "lib/music/module_check.h"

#include <xmp.h>

#include <memory>

namespace {

// What libxmp's refusal means for the editor who saved the file.
std::string LoadProblem(int error) {
    // libxmp returns its errors as negative numbers, so the code is negated before it is matched.
    switch (-error) {
    case XMP_ERROR_FORMAT:
        return "not a module the player reads (MOD, S3M, XM, IT, MTM and the other formats of libxmp)";
    case XMP_ERROR_DEPACK:
        return "a packed module that cannot be unpacked";
    case XMP_ERROR_LOAD:
        return "a damaged or truncated module: the player cannot read it whole";
    default:
        return "the player cannot load it (libxmp error " + std::to_string(-error) + ")";
    }
}

}  // namespace

std::string ModuleProblem(std::string_view module) {
    if (module.empty()) return "an empty file, not a module";
    if (module.size() > kModuleSizeLimit)
        return "larger than " + std::to_string(kModuleSizeLimit >> 20) + " MiB, more than a module needs";
    // xmp_context is a char pointer in libxmp, which lets a unique_ptr to char hold it with
    // xmp_free_context as its deleter.
    const std::unique_ptr<char, void (*)(xmp_context)> context(xmp_create_context(), xmp_free_context);
    xmp_context xmp = context.get();
    const int loaded = xmp_load_module_from_memory(xmp, module.data(), static_cast<long>(module.size()));
    if (loaded != 0) return LoadProblem(loaded);
    xmp_frame_info info;
    std::string problem;
    if (xmp_start_player(xmp, 44100, 0) != 0) {
        problem = "the player cannot start it";
    } else {
        xmp_get_frame_info(xmp, &info);
        if (info.total_time <= 0) problem = "it plays for no time: no pattern in its order list has a row to play";
        xmp_end_player(xmp);
    }
    xmp_release_module(xmp);
    return problem;
}
