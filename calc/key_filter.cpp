// Which typed characters an edit field takes.

#include "calc/calc.h"

bool AcceptNumericKey(char16_t key, std::u16string_view fieldText, int selStart) {
    constexpr char16_t kBackspace = 8;
    if (key == kBackspace || (key >= u'0' && key <= u'9')) return true;
    if (key != u',' && key != u'-') return false;
    // The whole text counts, also a selected part the key would replace.
    if (fieldText.find(key) != std::u16string_view::npos) return false;
    return key == u',' || selStart == 0;
}

bool AcceptNumericKey(char16_t key, const KeyFilterField& field) {
    if (key != u',' && key != u'-') return AcceptNumericKey(key, std::u16string_view(), 0);
    const std::u16string text = field.FieldText();
    return AcceptNumericKey(key, text, key == u'-' ? field.SelStart() : 0);
}
