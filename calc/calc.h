// Dravomat's numeric core: reading, rounding and showing numbers, the key
// filter of the edit fields, and the consumption calculation itself.
//
// The interface is plain C++ on the standard library. Inside, three things go
// beyond it, each with a standard fallback where it is missing: on x86-64 the
// reading saves and sets MXCSR through its intrinsics instead of <cfenv>; with
// GCC and Clang an empty inline assembly statement keeps the reading's
// arithmetic inside that setting; and the integer path for short decimals uses
// unsigned __int128 where the compiler has it. No function depends on the C
// locale: the decimal separator is always passed in explicitly, so the results
// are the same on every machine and in every locale.
//
// Numbers are IEEE 754 doubles; every operation is one double operation rounded
// to nearest, in the order documented below. Overflow is detected by explicit
// checks at the operation that overflows, never by hardware traps.
//
// The names are those the rest of the program and its tests use; they live in
// the global namespace, like the rest of the program's vocabulary.

#ifndef DRAVOMAT_CALC_CALC_H_
#define DRAVOMAT_CALC_CALC_H_

#include <exception>
#include <string>
#include <string_view>

// The process-wide number format. DecimalSeparator is the only field the
// program uses: ',' on a German system, '.' where the locale's symbol is '.'
// or longer than one character.
struct TFormatSettings {
    char16_t DecimalSeparator = u',';
};

// ---------------------------------------------------------------------------
// Errors
//
// Every error carries its message as UTF-16 (the text shown to the user);
// what() gives the same text in UTF-8. RaiseAddress() is the code address at
// which the error object was built, for the start-up failure box.
// ---------------------------------------------------------------------------

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);
    Exception(std::u16string message, const void* raiseAddress);

    const std::u16string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }
    const void* RaiseAddress() const noexcept { return raiseAddress_; }

    // The class name as the error box names it: "Exception", "EConvertError",
    // "EOverflow", ...
    virtual const char* ClassName() const noexcept;

private:
    std::u16string message_;
    std::string utf8_;
    const void* raiseAddress_ = nullptr;
};

// A text that is not a number: "'%s' ist kein gültiger Gleitkommawert", the
// whole text in place of %s.
//   EConvertError(u"abc").Message() == u"'abc' ist kein gültiger Gleitkommawert"
//   EConvertError(u"").Message()    == u"'' ist kein gültiger Gleitkommawert"
// The message is the rejected text between these two (the error box, which
// shows the text isolated, takes it apart with them):
inline constexpr std::u16string_view kConversionMessageBefore = u"'";
inline constexpr std::u16string_view kConversionMessageAfter =
    u"' ist kein gültiger Gleitkommawert";
class EConvertError : public Exception {
public:
    explicit EConvertError(std::u16string_view rejectedText);
    const char* ClassName() const noexcept override;

protected:
    EConvertError(std::u16string message, const void* raiseAddress);
};

class EExternal : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
    const char* ClassName() const noexcept override;
};

// "Ungültige Gleitkommaoperation"
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
    const char* ClassName() const noexcept override;
};

// "Gleitkommadivision durch Null"
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
    const char* ClassName() const noexcept override;
};

// "Gleitkommaüberlauf"
class EOverflow : public EMathError {
public:
    EOverflow();
    const char* ClassName() const noexcept override;
};

// ---------------------------------------------------------------------------
// Reading a number
// ---------------------------------------------------------------------------

// Reads a whole field text as a number. Accepted, with D the decimal separator
// of `settings`:
//
//   [blanks] [+|-] digits [D digits] [(E|e) [+|-] digits] [blanks]
//
// at least one digit before or after D; blanks are U+0020 only; digits are
// '0'..'9' only. The exponent may have no digits. The digits are gathered in
// one double (m := (m * 10 + c) - 48 per digit) and scaled by a table of
// double-double powers of ten, so results are reproducible to the bit.
// Examples with D = ',':
//
//   "28,5"        -> 28.5          ",5"      -> 0.5        "5,"     -> 5
//   "-0"          -> -0.0          "+5"      -> 5          " 350 "  -> 350
//   "1,5E2"       -> 150           "1,5e-2"  -> 0.015      "5E+"    -> 5
//   "1E308"       -> 1e308         "1E-400"  -> 0          "0E600"  -> 0
//   "9244734,01"  -> 9244734.010000002 (one ulp above the nearest double)
//
// Rejected with EConvertError quoting the whole text:
//
//   "", " ", "-", ",", "-,", "- 5", "--5", "5-", "E5", "1.000", "12,5,3",
//   "1 000", "\t350", "INF", "NAN", "0x10", "1E309", "0E700", "1E99999"
//
// An overflow or invalid result inside the reading is a rejection, never an
// EOverflow. The floating-point environment (rounding mode and flags) is the
// same after the call as before it, on every outcome.
double ParseNumber(std::u16string_view text, const TFormatSettings& settings);

// ---------------------------------------------------------------------------
// Rounding and showing a result
// ---------------------------------------------------------------------------

// Rounds to two decimals on the binary value: x := r * 100; below 2^52 in
// magnitude x goes to the nearest integer, ties to even; the result is
// x * 0.01 (a product, not a division by 100).
//
//   0.125 -> 0.12      0.375 -> 0.38      2.675 -> 2.68      1.005 -> 1
//   0.57  -> 0.5700000000000001           -0.004 -> -0.0
//   41.324999999999996 (28.5 * 1.45) -> 41.32
//
// Ties go to even whatever rounding mode is set, and the mode is left as it
// was; the two products round in the current mode (to nearest in the
// program). Throws EOverflow, in every mode, when r * 100 rounded to nearest
// exceeds the largest double (|r| above 1.7976931348623156e306).
double RoundToHundredths(double value);

// The general format with 15 significant digits and no trailing zeros. N is
// |v| * 10^(18-q) rounded once to the nearest double (q the decimal exponent
// estimate); an N of 19 digits is divided by 10, one double division, and q
// raised by one. The 15 digits are rounded by the 16th digit of N alone, a 5
// rounding up.
// Fixed form from 1E-4 up to below 1E15, scientific form outside it; zero of
// either sign is "0". With DecimalSeparator ',':
//
//   8.14                 -> "8,14"           10                  -> "10"
//   0.5700000000000001   -> "0,57"           -11.8               -> "-11,8"
//   0.0001               -> "0,0001"         0.00001             -> "1E-5"
//   0.0000123            -> "1,23E-5"        -0.0                -> "0"
//   999999999999999      -> "999999999999999"
//   999999999999999.9    -> "1E15"           999999999999999.5   -> "999999999999999"
//   14593457960744.85    -> "14593457960744,9"
//   1234567890123456     -> "1,23456789012346E15"
//   1e302                -> "1E302"
//
// The text holds only '-', '0'..'9', the separator and 'E'. Never throws for a
// finite value.
std::u16string FormatGeneral(double value, const TFormatSettings& settings);

// ---------------------------------------------------------------------------
// Key filter
// ---------------------------------------------------------------------------

// Decides whether an edit field takes one typed character, given the field's
// whole text before the key and the lower end of its selection (the caret when
// nothing is selected), in UTF-16 code units.
//
//   '0'..'9' and Backspace (8)  always
//   ','                         when fieldText holds no ',' (a selected one counts)
//   '-'                         when fieldText holds no '-' and selStart == 0
//   anything else               never: '.', ' ', '+', letters, Enter (13),
//                               Ctrl+letters other than Ctrl+H (8), surrogates
//
//   AcceptNumericKey(u'-', u"350", 0)  == true     -> "-350"
//   AcceptNumericKey(u'-', u"350", 3)  == false
//   AcceptNumericKey(u'3', u"-5", 0)   == true     -> "3-5"
//   AcceptNumericKey(u',', u"1,5", 1)  == false
bool AcceptNumericKey(char16_t key, std::u16string_view fieldText, int selStart);

// The field as the filter asks for it: its text only for ',' and '-', its
// caret only for '-'. An edit field's key handler passes its sender so, and
// needs to know nothing of which key needs what.
class KeyFilterField {
public:
    virtual ~KeyFilterField() = default;
    virtual std::u16string FieldText() const = 0;
    virtual int SelStart() const = 0;
};

// The same decision, reading the field only as far as the key needs it:
//
//   AcceptNumericKey(u'5', field)   reads nothing          == true
//   AcceptNumericKey(u',', field)   reads FieldText()
//   AcceptNumericKey(u'-', field)   reads FieldText() and SelStart()
bool AcceptNumericKey(char16_t key, const KeyFilterField& field);

// ---------------------------------------------------------------------------
// The consumption calculation ("Berechnen")
// ---------------------------------------------------------------------------

// The six fields of the main window, numbered 1..6 as the edits Edit1..Edit6
// (an index into a list of the six is field - 1): three inputs, three results.
enum CalculationField : int {
    kKilometres = 1,
    kLitres,
    kPricePerLitre,
    kConsumptionPer100Km,
    kCostPer100Km,
    kTotalCost,
};

// The six fields and the message dialog of the main window, as the
// calculation sees them.
class CalculationFields {
public:
    virtual ~CalculationFields() = default;
    virtual std::u16string Text(CalculationField field) const = 0;
    virtual void SetText(CalculationField field, const std::u16string& text) = 0;
    // Shows the plain message dialog, centred, and returns once it is closed.
    virtual void ShowMessage(const std::u16string& message) = 0;
};

// The validation message shown when kilometres or litres are not above zero.
inline constexpr std::u16string_view kValidationMessage =
    u"Kilometer und Liter Angabe für die Berechnung benötigt!";

// One click on "Berechnen". Every operand is read from its field when needed:
//
//   1. km := kKilometres. If km > 0, litres := kLitres.
//   2. If km or litres is not > 0 (negative zero included): ShowMessage with
//      kValidationMessage, and nothing else changes. kLitres is not read when
//      km is not > 0.
//   3. kConsumptionPer100Km := format(round((litres / km) * 100))
//   4. kCostPer100Km := format(round(kConsumptionPer100Km read back * kPricePerLitre))
//   5. kTotalCost := format(round(kLitres * kPricePerLitre))
//
// Example (',' separator): km "350", litres "28,5", price "1,45" gives
// "8,14", "11,8" and "41,32".
//
// Errors leave at once and are not caught; fields written before keep their
// new texts: EConvertError for kilometres and litres (nothing written) and for
// the price (the consumption written); EOverflow at the overflowing operation
// (nothing written for the consumption, the consumption for the cost per
// 100 km, both for the total).
void CalculateConsumption(CalculationFields& fields, const TFormatSettings& settings);

#endif  // DRAVOMAT_CALC_CALC_H_
