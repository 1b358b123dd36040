/*
 * Checks how renderer, version and extension strings from OpenGL are read, without needing a
 * context. The renderer decides first: one beginning with SiS, in exactly that case, clears the
 * version flags whatever the version string says.
 */
#include <gtest/gtest.h>

#include "platform/gl/GlExtensions.h"

namespace {

TEST(GlExtensions, OnlyARendererBeginningWithSiSIsTreatedAsOpenGl11) {
    const struct {
        const char* renderer;
        bool openGl11;
    } cases[] = {
        {"SiS 661 / 741", true}, {"SiS", true}, {"sis 661", false},
        {"SIS", false},          {"Si", false}, {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenGl11Renderer(c.renderer), c.openGl11) << (c.renderer ? c.renderer : "null");
    }
}

TEST(GlExtensions, VersionFlagsFollowTheVersionStringExceptForOpenGl11Renderers) {
    const TGlVersionFlags sis = readVersionFlags("SiS 315", "2.1 Mesa");
    EXPECT_FALSE(sis.version12 || sis.version13 || sis.version14 || sis.version15 || sis.version20);
    const TGlVersionFlags lowerCase = readVersionFlags("sis 315", "2.1 Mesa");
    // In lower case the prefix does not match, so 2.1 counts and sets the flags up to version20.
    EXPECT_TRUE(lowerCase.version12 && lowerCase.version15 && lowerCase.version20);
    const TGlVersionFlags v13 = readVersionFlags("llvmpipe", "1.3.0");
    EXPECT_TRUE(v13.version12 && v13.version13);
    EXPECT_FALSE(v13.version14 || v13.version20);
    const TGlVersionFlags v45 = readVersionFlags("llvmpipe", "4.5 (Compatibility Profile) Mesa 22.3.6");
    EXPECT_TRUE(v45.version20);
    EXPECT_FALSE(readVersionFlags("llvmpipe", nullptr).version12);
}

TEST(GlExtensions, AnExtensionCountsOnlyAsAWholeName) {
    const char* list = "GL_ARB_multitexture_x GL_EXT_bgra GL_ARB_multitexture";
    // The first hit in the list is only the start of GL_ARB_multitexture_x, so the search must go
    // on to the whole name at the end.
    EXPECT_TRUE(hasExtension(list, "GL_ARB_multitexture"));
    EXPECT_TRUE(hasExtension(list, "GL_EXT_bgra"));
    EXPECT_FALSE(hasExtension(list, "GL_EXT_bgr"));
    EXPECT_FALSE(hasExtension(list, "ARB_multitexture"));
    EXPECT_FALSE(hasExtension("GL_ARB_multitexture_x", "GL_ARB_multitexture"));
    // A null list or an empty name matches nothing.
    EXPECT_FALSE(hasExtension(nullptr, "GL_EXT_bgra"));
    EXPECT_FALSE(hasExtension(list, ""));
}

}  // namespace
