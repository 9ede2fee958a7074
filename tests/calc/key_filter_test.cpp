// The key filter: which typed characters an edit field takes.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "calc/calc.h"
#include "test_support.h"

namespace {

// One row of the table: the key typed, the field's text and caret position before it, and whether
// the filter must take the key; name doubles as the test's suffix.
struct KeyCase {
    const char* name;
    char16_t key;
    std::u16string_view text;
    int selStart;
    bool accepted;
};

// Prints only the name, so a failing parameter shows up in the output by its row label instead of
// as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyFilterTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTable, Decides) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(AcceptNumericKey(c.key, c.text, c.selStart), c.accepted) << c.name;
}

// The name generator turns each row's name into the test name; gtest accepts only letters, digits
// and underscores there and needs every name to differ, hence the snake_case labels.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTable,
    ::testing::Values(
        KeyCase{"minus_into_empty_field", u'-', u"", 0, true},
        KeyCase{"minus_at_start_of_350", u'-', u"350", 0, true},
        KeyCase{"minus_at_end_of_350", u'-', u"350", 3, false},
        KeyCase{"minus_in_middle", u'-', u"350", 1, false},
        KeyCase{"second_minus_at_start", u'-', u"-350", 0, false},
        KeyCase{"minus_replacing_existing_minus", u'-', u"-5", 0, false},
        KeyCase{"digit_before_minus", u'3', u"-5", 0, true},
        KeyCase{"digit_after_initial_zero", u'3', u"0", 1, true},
        KeyCase{"comma_into_empty_field", u',', u"", 0, true},
        KeyCase{"comma_after_leading_minus", u',', u"-", 1, true},
        KeyCase{"comma_anywhere_if_none_yet", u',', u"12", 1, true},
        KeyCase{"second_comma", u',', u"1,5", 3, false},
        KeyCase{"comma_replacing_selected_comma", u',', u"1,5", 1, false},
        KeyCase{"backspace", 8, u"350", 3, true}, KeyCase{"ctrl_h_is_backspace", 8, u"", 0, true},
        KeyCase{"point", u'.', u"12", 2, false},
        KeyCase{"point_into_empty_field", u'.', u"", 0, false},
        KeyCase{"space", u' ', u"", 0, false}, KeyCase{"plus", u'+', u"", 0, false},
        KeyCase{"letter_e", u'e', u"1", 1, false}, KeyCase{"letter_E", u'E', u"1", 1, false},
        KeyCase{"enter", 13, u"1", 1, false}, KeyCase{"escape", 27, u"1", 1, false},
        KeyCase{"tab_ctrl_i", 9, u"1", 1, false}, KeyCase{"ctrl_a", 1, u"1", 1, false},
        KeyCase{"ctrl_c", 3, u"1", 1, false}, KeyCase{"ctrl_v", 22, u"1", 1, false},
        KeyCase{"ctrl_x", 24, u"1", 1, false}, KeyCase{"ctrl_z", 26, u"1", 1, false},
        KeyCase{"no_character", 0, u"", 0, false},
        KeyCase{"slash_below_digits", u'/', u"", 0, false},
        KeyCase{"colon_above_digits", u':', u"", 0, false},
        KeyCase{"fullwidth_digit", u'\uFF11', u"", 0, false},
        KeyCase{"arabic_indic_digit", u'\u0661', u"", 0, false},
        KeyCase{"high_surrogate", u'\xD83D', u"", 0, false},
        KeyCase{"low_surrogate", u'\xDE00', u"", 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Every code outside the admitted set is refused, whatever the field holds.
TEST(KeyFilter, AdmitsExactlyDigitsBackspaceCommaAndMinus) {
    // An unsigned counter, because a char16_t counter would wrap from 0xFFFF back to 0 and never
    // end the loop; every one of the 65536 codes is tried.
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const auto key = static_cast<char16_t>(code);
        // 8 is backspace, 44 the comma, 45 the minus and 48 to 57 the digits '0' to '9'.
        const bool admitted = code == 8 || code == 44 || code == 45 || (code >= 48 && code <= 57);
        EXPECT_EQ(AcceptNumericKey(key, u"", 0), admitted) << "code " << code;
        // For "," and "-" the answer depends on the field: "-1,5" already holds both, so they
        // would be refused there. Every other code must give the same answer on an empty field and
        // on a full one.
        if (code != 44 && code != 45) {
            EXPECT_EQ(AcceptNumericKey(key, u"-1,5", 2), admitted) << "code " << code;
        }
    }
}

// Holding "," down: the first repeat is taken, every further one is refused.
TEST(KeyFilter, HeldCommaInsertsOne) {
    std::u16string text = u"12";
    for (int repeat = 0; repeat < 5; ++repeat) {
        // The caret sits at the end, as it does after each accepted comma is typed. The first pass
        // finds no comma yet and appends one; every later pass sees it and is refused.
        if (AcceptNumericKey(u',', text, static_cast<int>(text.size()))) text += u',';
    }
    EXPECT_EQ(text, u"12,");
}

// A field that records what the filter asks of it.
class RecordingField final : public KeyFilterField {
public:
    // The counters show which of the two virtual reads the filter performs for each key.
    RecordingField(std::u16string text, int selStart)
        : text_(std::move(text)), selStart_(selStart) {}
    std::u16string FieldText() const override {
        ++textReads;
        return text_;
    }
    int SelStart() const override {
        ++selStartReads;
        return selStart_;
    }
    // Mutable because the overrides are const; they stay public so the test can check them after
    // the call.
    mutable int textReads = 0;
    mutable int selStartReads = 0;

private:
    std::u16string text_;
    int selStart_;
};

// Asked through a field, the filter decides as on the text and caret, and
// reads the text only for "," and "-", the caret only for "-".
TEST(KeyFilter, AsksTheFieldOnlyForWhatTheKeyNeeds) {
    struct Case {
        char16_t key;
        std::u16string text;
        int selStart;
        bool accepted;
        int textReads;
        int selStartReads;
    };
    // Digits, backspace and "." must be decided without reading anything. "," needs only the text,
    // to look for an existing comma. "-" needs the text and the caret, each read exactly once.
    const Case cases[] = {
        {u'5', u"-1,5", 2, true, 0, 0}, {u'\b', u"12", 2, true, 0, 0},
        {u'.', u"12", 2, false, 0, 0},  {u',', u"12", 2, true, 1, 0},
        {u',', u"1,2", 0, false, 1, 0}, {u'-', u"350", 0, true, 1, 1},
        {u'-', u"350", 3, false, 1, 1}, {u'-', u"-350", 0, false, 1, 1},
    };
    for (const Case& c : cases) {
        RecordingField field(c.text, c.selStart);
        EXPECT_EQ(AcceptNumericKey(c.key, field), c.accepted) << static_cast<int>(c.key);
        // The overload that takes text and caret must agree with the field overload on the same
        // input.
        EXPECT_EQ(AcceptNumericKey(c.key, c.text, c.selStart), c.accepted);
        EXPECT_EQ(field.textReads, c.textReads) << static_cast<int>(c.key);
        EXPECT_EQ(field.selStartReads, c.selStartReads) << static_cast<int>(c.key);
    }
}

}  // namespace
