#pragma once

#include "glyphmill/plate_layout.hpp"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace glyphmill {

// What a field of the plate window holds, and so which texts it takes.
enum class FieldKind {
    Text,        // any text, not empty
    File,        // a file's path, or empty for the program's own
    Number,      // a number
    Positive,    // a number above 0
    NotNegative, // a number not below 0
    Optional,    // a number above 0, or empty for none
    Flag,        // 是 or 否
    Dialect,     // a G-code dialect's name, or empty for the original program
};

// One field: its label, the key of the layout file it edits ("arc.radius"; "at.0" is at's x), what
// it takes, and what it shows while the file leaves the key out (the key's default).
struct FormField {
    const char* label;
    const char* key;
    FieldKind kind;
    const char* fallback = "";
};

enum class ElementKind { Text, ArcText, Circle, Ellipse, Rectangle, Star, Line };

// A kind of element as the window offers it: its name, its key, the element a new one starts as,
// and its fields.
struct ElementForm {
    ElementKind kind;
    const char* name;
    const char* key;   // the key that tells the kind in a layout file
    const char* fresh; // JSON
    std::span<const FormField> fields;
};
std::span<const ElementForm> elementForms();
std::span<const FormField> plateFields();

// The window's three templates.
enum class PlateTemplate { RoundSeal, OvalSeal, Nameplate };

// The layout file being edited: its elements and plate values as the window shows them, written
// back as the file holds them. A field's text that it does not take is refused (false) and the
// value stays; whether the whole makes a plate, readPlateLayout tells.
class PlateDocument {
  public:
    explicit PlateDocument(PlateTemplate start = PlateTemplate::RoundSeal);
    // A layout file's text; fails as readPlateLayout does, and for an element of a kind the
    // window does not show.
    static PlateDocument fromJson(std::string_view json);
    PlateDocument(const PlateDocument&);
    PlateDocument& operator=(const PlateDocument&);
    ~PlateDocument();

    std::string toJson() const;

    std::size_t elementCount() const;
    const ElementForm& formOf(std::size_t element) const;
    // "弧形文字：北京市…", as the list shows it.
    std::string describe(std::size_t element) const;
    void addElement(ElementKind kind);
    void removeElement(std::size_t element);
    // Swaps the element with its neighbour before (-1) or after (+1); false at either end.
    bool moveElement(std::size_t element, int direction);

    std::string elementField(std::size_t element, const FormField& field) const;
    bool setElementField(std::size_t element, const FormField& field, std::string_view text);
    std::string plateField(const FormField& field) const;
    bool setPlateField(const FormField& field, std::string_view text);

  private:
    struct Values;
    std::unique_ptr<Values> values_;
};

} // namespace glyphmill
