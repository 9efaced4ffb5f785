#pragma once

namespace morvena::reports {

// The output type of reports: the query form's radio group, the station's
// list setting and the text engine's channels share the numbers.
enum class OutputType {
    Screen = 0,       // "Ekran I"
    ScreenTwo = 1,    // "Ekran II": the automatic designed layout
    Spreadsheet = 2,  // "Excel"
    TextFile = 3,     // "Dosya"
    Design = 4,       // template design; the chart on the query form
    Xml = 5,
    DesignedFrf = 6,  // the report's first-family layout
    DesignedFr3 = 7,  // the report's second-family layout
    Printer = 9,      // "Yazici"
};

}  // namespace morvena::reports
