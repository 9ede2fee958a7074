// The error classes: hierarchy, class names and messages.

#include <gtest/gtest.h>

#include <string>

#include "calc/calc.h"
#include "test_support.h"

namespace {

// The text is quoted as given, with an empty text and surrounding blanks kept.
TEST(Errors, ConvertErrorQuotesTheWholeText) {
    EXPECT_EQ(EConvertError(u"abc").Message(), U16("'abc' ist kein gültiger Gleitkommawert"));
    EXPECT_EQ(EConvertError(u"").Message(), U16("'' ist kein gültiger Gleitkommawert"));
    EXPECT_EQ(EConvertError(u" 1 ").Message(), U16("' 1 ' ist kein gültiger Gleitkommawert"));
}

// what() carries the same message as UTF-8 bytes, whatever UTF-16 it was built from.
TEST(Errors, WhatIsTheMessageInUtf8) {
    EXPECT_STREQ(EOverflow().what(),
                 "Gleitkomma\xC3\xBC"
                 "berlauf");
    EXPECT_STREQ(EConvertError(u"x\u20AC").what(),
                 "'x\xE2\x82\xAC' ist kein g\xC3\xBCltiger Gleitkommawert");
    // A lone surrogate (pasted garbage) still gives valid UTF-8.
    EXPECT_STREQ(EConvertError(u"\xD800").what(),
                 "'\xEF\xBF\xBD' ist kein g\xC3\xBCltiger Gleitkommawert");
    // A surrogate pair becomes one four-byte UTF-8 sequence.
    EXPECT_STREQ(EConvertError(u"\U0001F600").what(),
                 "'\xF0\x9F\x98\x80' ist kein g\xC3\xBCltiger Gleitkommawert");
}

// A reference, so the errors are declared as locals before the array. A null message skips the
// what() check for EConvertError, whose text depends on its input.
struct ErrorCase {
    const Exception& error;
    const char* className;
    const char* message;
    bool isMathError;
};

// Each math error is both an EMathError and an EExternal, EConvertError is neither, and every one
// records a non-null raise address.
TEST(Errors, ClassNamesMessagesAndHierarchy) {
    const EConvertError convert(u"x");
    const EInvalidOp invalid;
    const EZeroDivide zeroDivide;
    const EOverflow overflow;
    const ErrorCase cases[] = {
        {convert, "EConvertError", nullptr, false},
        {invalid, "EInvalidOp", "Ung\xC3\xBCltige Gleitkommaoperation", true},
        {zeroDivide, "EZeroDivide", "Gleitkommadivision durch Null", true},
        {overflow, "EOverflow",
         "Gleitkomma\xC3\xBC"
         "berlauf",
         true},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.error.ClassName(), c.className);
        if (c.message) {
            EXPECT_STREQ(c.error.what(), c.message);
        }
        EXPECT_EQ(dynamic_cast<const EMathError*>(&c.error) != nullptr, c.isMathError)
            << c.className;
        EXPECT_EQ(dynamic_cast<const EExternal*>(&c.error) != nullptr, c.isMathError)
            << c.className;
        EXPECT_NE(c.error.RaiseAddress(), nullptr) << c.className;
    }
    // The base classes, built directly, report their own class names.
    EXPECT_STREQ(Exception(u"m").ClassName(), "Exception");
    EXPECT_STREQ(EMathError(u"m").ClassName(), "EMathError");
    EXPECT_STREQ(EExternal(u"m").ClassName(), "EExternal");
}

}  // namespace
