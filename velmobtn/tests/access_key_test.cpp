#include "velmobtn/access_key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velmobtn {
namespace {

struct AccessKeyCase {
    std::u16string caption;
    std::optional<char16_t> key;
};

TEST(FindAccessKey, TakesTheCharacterAfterTheFirstUsableAmpersandInUpperCase) {
    const AccessKeyCase cases[] = {
        {u"&OK", u'O'},
        {u"c&ancel", u'A'},
        {u"  &x  ", u'X'},      // blanks at both ends do not count
        {u"&", std::nullopt},   // one character
        {u" & ", std::nullopt}, // one character once trimmed
        {u"ab&", std::nullopt}, // nothing follows the ampersand
        {u"&&x", u'&'},
        {u"a&b&c", u'B'},
        {u"OK", std::nullopt},
        {u"", std::nullopt},
        {u"\u786E\u5B9A(&y)", u'Y'}, // "确定(&y)"
        {u"&\u786E", u'\u786E'},     // an ideograph has no case
        {u"&\u00E9t\u00E9", u'\u00C9'},
        {u"& a", u' '},
    };
    for (const AccessKeyCase& c : cases) {
        EXPECT_EQ(findAccessKey(c.caption), c.key)
            << std::string(c.caption.begin(), c.caption.end());
    }
}

TEST(FindAccessKey, ACaptionBeyondA16BitCounterGivesNoKey) {
    std::u16string longCaption = u"&k";
    longCaption.resize(32767, u'x');
    EXPECT_EQ(findAccessKey(longCaption), u'K');
    longCaption.push_back(u'x');
    EXPECT_EQ(findAccessKey(longCaption), std::nullopt);
}

TEST(StripAccessMarkers, ShowsTheCaptionWithoutItsAmpersands) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"&OK", u"OK"},
        {u"\u786E\u5B9A(&Y)", u"\u786E\u5B9A(Y)"}, // "确定(&Y)"
        {u"Save && Exit", u"Save & Exit"},
        {u"a&b&c", u"abc"},
        {u"ab&", u"ab&"}, // nothing follows: shown as it is
        {u"&&&x", u"&x"},
        {u"", u""},
        {u"plain", u"plain"},
    };
    for (const auto& [caption, shown] : cases) {
        EXPECT_EQ(stripAccessMarkers(caption), shown)
            << std::string(caption.begin(), caption.end());
    }
}

} // namespace
} // namespace velmobtn
